#include "fuzz_support.h"

#include <unistd.h>

#include <fstream>

#include "platform/game_error.h"
#include "state/screens.h"

namespace subpatrol::fuzz {

namespace fs = std::filesystem;

const fs::path& scratchFolder() {
  static const fs::path folder = [] {
    const fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    fs::path made = base / ("subpatrol-fuzz-" + std::to_string(::getpid()));
    fs::create_directories(made);
    return made;
  }();
  return folder;
}

void writeScratchFile(const std::string& name, std::string_view bytes) {
  std::ofstream(scratchFolder() / name, std::ios::binary | std::ios::trunc)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

FuzzPlatform::FuzzPlatform(bool endWhenIdle)
    : host({}, WallTime{}, nullptr, endWhenIdle), platform(host, scratchFolder()) {}

void runGameCode(const std::function<void()>& action) {
  try {
    action();
  } catch (const GameError&) {
  } catch (const ProgramEnd&) {
  } catch (const ScreenSwitch&) {
  }
}

}  // namespace subpatrol::fuzz
