#pragma once
// What the fuzz targets share: the game's services over a host of their own, files in a folder
// of their own, and a run that stops at the game's own errors, which are expected answers
// to bad input (only crashes, hangs and sanitizer reports are faults).
#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/host.h"
#include "platform/platform.h"

namespace subpatrol::fuzz {

inline std::string_view textOf(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// A folder for this fuzzing process, in memory where the machine has /dev/shm.
const std::filesystem::path& scratchFolder();

// Writes `bytes` as `name` in the scratch folder.
void writeScratchFile(const std::string& name, std::string_view bytes);

// A host on a virtual clock that makes no pictures and no sound. Keys are typed ahead; with
// `endWhenIdle` the program is asked to end once it waits with no key left.
class FuzzHost : public Host {
 public:
  explicit FuzzHost(bool endWhenIdle) : endWhenIdle_(endWhenIdle) {}
  void type(KeyPress key) { keys_.push_back(key); }

  double now() override { return now_; }
  WallTime wallTimeAtStart() override { return {}; }
  void sleepUntil(double time) override;
  std::optional<KeyPress> nextKey() override;
  bool quitRequested() override { return idle_; }
  void present(const Frame&) override {}
  bool wantsFrames() const override { return false; }
  void playTone(double, double, double) override {}
  void stopSound() override {}

 private:
  bool endWhenIdle_;
  bool idle_ = false;
  double now_ = 0;
  std::deque<KeyPress> keys_;
};

// The game's services over that host, with the scratch folder as the data folder.
struct FuzzPlatform {
  explicit FuzzPlatform(bool endWhenIdle = false) : host(endWhenIdle), platform(host, scratchFolder()) {}
  FuzzHost host;
  Platform platform;
};

// Runs `action`, taking the game's errors and ends as the answers they are.
void runGameCode(const std::function<void()>& action);

}  // namespace subpatrol::fuzz
