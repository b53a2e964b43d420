/*
 * Decides which directory supplies the scenario files and the captain's log, and prepares it.
 * chooseDataDirectory tries an explicit directory, then the current one, then the shipped files
 * copied into the personal directory, and last the personal directory on its own. A directory
 * counts only when it holds a regular file named MAP. shippedDataDirectory and
 * personalDataDirectory compute the candidate paths that the caller passes in DataLocations.
 */
#include "data_directory.h"

#include <cstdlib>
#include <system_error>

namespace fs = std::filesystem;

namespace subpatrol {
namespace {

constexpr const char* kLogName = "LOG1";

bool holdsScenario(const fs::path& directory) {
  std::error_code ignored;
  // The error_code overload makes a missing or unreadable directory a plain false instead of an
  // exception.
  return fs::is_regular_file(directory / "MAP", ignored);
}

// Copies the shipped scenario files over the personal ones and a fresh log when there is
// none. False (with `error`) when the directory cannot be made or written.
bool bringUpToDate(const fs::path& personal, const fs::path& shipped, std::string& error) {
  std::error_code failure;
  fs::create_directories(personal, failure);
  // Stepped with error codes: a folder that cannot be read is a message, never an exception.
  fs::directory_iterator entry(shipped, failure);
  for (const fs::directory_iterator end; !failure && entry != end; entry.increment(failure)) {
    std::error_code ignored;
    if (!entry->is_regular_file(ignored)) continue;
    const fs::path target = personal / entry->path().filename();
    // Every other shipped file overwrites the personal copy on each run; the log is copied only
    // when the player has none.
    if (entry->path().filename() == kLogName && fs::exists(target, ignored)) continue;
    // A failed copy sets failure, which ends the loop, so the files after it are not copied.
    fs::copy_file(entry->path(), target, fs::copy_options::overwrite_existing, failure);
  }
  if (failure) error = "cannot prepare " + personal.string() + ": " + failure.message();
  return !failure;
}

}  // namespace

fs::path shippedDataDirectory(const char* argv0) {
  std::error_code failure;
  // Reading /proc/self/exe works on Linux; where it fails, argv0 made absolute stands in for it.
  fs::path program = fs::read_symlink("/proc/self/exe", failure);
  if (failure) program = fs::absolute(argv0, failure);
  fs::path beside = program.parent_path() / "data";
  if (holdsScenario(beside)) return beside;
  // For /usr/bin/subpatrol this gives /usr/share/subpatrol. The path is not checked here;
  // chooseDataDirectory checks it for MAP.
  return program.parent_path().parent_path() / "share" / "subpatrol";
}

fs::path personalDataDirectory() {
  // An empty variable counts as unset.
  if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data) return fs::path(data) / "subpatrol";
  if (const char* home = std::getenv("HOME"); home && *home) {
    return fs::path(home) / ".local" / "share" / "subpatrol";
  }
  std::error_code noCurrent;
  return fs::current_path(noCurrent) / "subpatrol-data";
}

std::optional<fs::path> chooseDataDirectory(const std::string& explicitDirectory, const DataLocations& where,
                                            std::string& error) {
  if (!explicitDirectory.empty()) {
    std::error_code failure;
    if (fs::is_directory(explicitDirectory, failure)) return fs::path(explicitDirectory);
    error = "no directory " + explicitDirectory;
    if (failure) error += ": " + failure.message();
    return std::nullopt;
  }
  // The current directory is skipped when the caller leaves it empty.
  if (!where.current.empty() && holdsScenario(where.current)) return where.current;
  if (holdsScenario(where.shipped)) {
    // When shipped files exist, the personal directory is refreshed from them on every run, before
    // it is used.
    if (!bringUpToDate(where.personal, where.shipped, error)) return std::nullopt;
    return where.personal;
  }
  if (holdsScenario(where.personal)) return where.personal;
  error = "cannot find the scenario files (MAP, TOP, ORDER and COURSE files); use --data DIR";
  return std::nullopt;
}

}  // namespace subpatrol
