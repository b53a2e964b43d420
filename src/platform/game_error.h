#pragma once
// The game has no error handler: a failed file operation or an illegal drawing or
// music command ends the program with the error's message. These are those errors.
#include <stdexcept>
#include <string>

namespace subpatrol {

inline constexpr const char* kIllegalFunctionCall = "Illegal function call";
inline constexpr const char* kFileNotFound = "File not found";
inline constexpr const char* kInputPastEnd = "Input past end";
inline constexpr const char* kDiskFull = "Disk full";
inline constexpr const char* kDeviceIoError = "Device I/O Error";
// A number item in a data file that is not a number.
inline constexpr const char* kTypeMismatch = "Type mismatch";

// An error that ends the program with the game's own message.
class GameError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

[[noreturn]] inline void illegalFunctionCall() { throw GameError(kIllegalFunctionCall); }

// Thrown when the outside world ends the program (the window closed, the key script ran out).
// It unwinds every screen to the top level, which then exits cleanly.
struct ProgramEnd {};

}  // namespace subpatrol
