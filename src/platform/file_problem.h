#pragma once
// The game stops on a failed file operation with one of its own short messages ("File not
// found", "Device I/O Error"). Those name no file, so the file and the cause also go to stderr:
// a player with a wrong data folder or a write-protected log learns what to fix.
#include <filesystem>
#include <string_view>

namespace subpatrol {

// Prints "PROGRAM: FILE in FOLDER: CAUSE" on stderr.
void reportFileProblem(const std::filesystem::path& file, std::string_view cause);

// Reports the problem, then throws the game's error with `message`.
[[noreturn]] void fileError(const char* message, const std::filesystem::path& file, std::string_view cause);

// The same with the cause taken from an errno value.
[[noreturn]] void fileErrorFromErrno(const char* message, const std::filesystem::path& file, int error);

}  // namespace subpatrol
