/*
 * Reports a failed file operation on stderr as program name, file name, the folder it was sought
 * in and the cause, then throws GameError with the game's short message. The errno form turns an
 * error code into its C library text first.
 */
#include "platform/file_problem.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/game_error.h"

namespace subpatrol {
namespace {

// The folder as the player would look for it: absolute where it can be made so.
std::string folderOf(const std::filesystem::path& file) {
  // A bare file name has an empty parent, which stands for the working directory; if absolute()
  // fails, the folder is shown as given.
  std::error_code failure;
  std::filesystem::path folder = file.parent_path();
  if (folder.empty()) folder = ".";
  const std::filesystem::path absolute = std::filesystem::absolute(folder, failure);
  return (failure ? folder : absolute.lexically_normal()).string();
}

}  // namespace

void reportFileProblem(const std::filesystem::path& file, std::string_view cause) {
  const std::string name = file.filename().string();
  // The cause is a string_view with no terminator promised, so its length is passed to %.*s.
  std::fprintf(stderr, "%s: %s in %s: %.*s\n", program_invocation_short_name, name.c_str(),
               folderOf(file).c_str(), static_cast<int>(cause.size()), cause.data());
}

void fileError(const char* message, const std::filesystem::path& file, std::string_view cause) {
  reportFileProblem(file, cause);
  throw GameError(message);
}

void fileErrorFromErrno(const char* message, const std::filesystem::path& file, int error) {
  fileError(message, file, std::strerror(error));
}

}  // namespace subpatrol
