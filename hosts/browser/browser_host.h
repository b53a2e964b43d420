#pragma once
// The host in a web page: the picture on a canvas, the speaker in Web Audio, and time and
// keys from a ClockAndKeys (the page's own, in play).
#include <array>
#include <cstdint>

#include "browser/clock_and_keys.h"
#include "platform/host.h"

namespace subpatrol {

class BrowserHost final : public Host {
 public:
  explicit BrowserHost(ClockAndKeys& input) : input_(input) {}

  double now() override { return input_.now(); }
  WallTime wallTimeAtStart() override { return input_.wallTimeAtStart(); }
  void sleepUntil(double time) override { input_.sleepUntil(time); }
  std::optional<KeyPress> nextKey() override { return input_.nextKey(); }
  bool quitRequested() override { return input_.quitRequested(); }
  bool confirmEnd() override { return input_.confirmEnd(); }

  void present(const Frame& frame) override;
  void playTone(double start, double frequency, double duration) override;
  void stopSound() override;

 private:
  ClockAndKeys& input_;
  // The frame as the canvas takes it: red, green, blue and alpha bytes.
  std::array<std::uint8_t, Frame::kWidth * Frame::kHeight * 4> rgba_{};
};

}  // namespace subpatrol
