/*
 * Gives the fuzz targets a scratch folder for each process, which is made on first use and removed
 * at exit, and a host on a virtual clock that quits once the game waits with no typed key left.
 * runGameCode swallows only the game's own errors, ends and screen switches; anything else still
 * escapes.
 */
#include "fuzz_support.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>

#include "platform/game_error.h"
#include "state/screens.h"

namespace subpatrol::fuzz {

namespace fs = std::filesystem;

const fs::path& scratchFolder() {
  // Made once per process and named with its pid, so that parallel fuzzing processes never share
  // files.
  static const fs::path folder = [] {
    const fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    fs::path made = base / ("subpatrol-fuzz-" + std::to_string(::getpid()));
    fs::create_directories(made);
    return made;
  }();
  // The static runs its initialiser once, so the removal is registered once; the handler's own
  // call to scratchFolder just returns the folder already made.
  static const bool removedAtExit = [] {
    std::atexit([] {
      std::error_code ignored;
      fs::remove_all(scratchFolder(), ignored);
    });
    return true;
  }();
  (void)removedAtExit;
  return folder;
}

void writeScratchFile(const std::string& name, std::string_view bytes) {
  std::ofstream(scratchFolder() / name, std::ios::binary | std::ios::trunc)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A wait for input with no key left can never end: the program is asked to end instead.
void FuzzHost::sleepUntil(double time) {
  // An infinite time is a wait for input: the clock does not move, and with no key left the host
  // starts asking to quit.
  if (std::isinf(time)) {
    if (keys_.empty()) idle_ = true;
    return;
  }
  // Taking the max keeps the virtual clock from running backwards when asked to sleep until a time
  // already past.
  now_ = std::max(now_, time);
  if (endWhenIdle_ && keys_.empty()) idle_ = true;
}

std::optional<KeyPress> FuzzHost::nextKey() {
  if (keys_.empty()) return std::nullopt;
  const KeyPress key = keys_.front();
  keys_.pop_front();
  return key;
}

// Other exceptions, such as those from the standard library, pass through.
void runGameCode(const std::function<void()>& action) {
  try {
    action();
  } catch (const GameError&) {
  } catch (const ProgramEnd&) {
  } catch (const ScreenSwitch&) {
  }
}

}  // namespace subpatrol::fuzz
