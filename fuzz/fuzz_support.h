#pragma once
// What the fuzz targets share: the game's services over a headless host, files in a folder
// of their own, and a run that stops at the game's own errors, which are expected answers
// to bad input (only crashes, hangs and sanitizer reports are faults).
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "headless/headless_host.h"
#include "platform/platform.h"

namespace subpatrol::fuzz {

inline std::string_view textOf(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// A folder for this fuzzing process, in memory where the machine has /dev/shm.
const std::filesystem::path& scratchFolder();

// Writes `bytes` as `name` in the scratch folder.
void writeScratchFile(const std::string& name, std::string_view bytes);

// The services over a headless host whose waits pass in virtual time and never end the
// program. Keys can be typed ahead.
struct FuzzPlatform {
  explicit FuzzPlatform(bool endWhenIdle = false);
  HeadlessHost host;
  Platform platform;
};

// Runs `action`, taking the game's errors and ends as the answers they are.
void runGameCode(const std::function<void()>& action);

}  // namespace subpatrol::fuzz
