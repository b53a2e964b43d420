#pragma once
// The host's clock: seconds since it was made, from the high-resolution counter, less the
// time the game was held still (paused, or behind the key card or a question), so that the
// world does not jump and tones resume in step. Safe to read from the audio thread.
#include <SDL.h>

#include <atomic>

namespace subpatrol {

class SdlClock {
 public:
  SdlClock()
      : start_(SDL_GetPerformanceCounter()),
        ticksPerSecond_(static_cast<double>(SDL_GetPerformanceFrequency())) {}

  double now() const {
    const double held = heldSince_.load();
    return (held >= 0 ? held : sinceStart()) - heldTotal_.load();
  }

  // Stops the clock until resume(); holds do not nest.
  void hold() {
    if (heldSince_.load() < 0) heldSince_ = sinceStart();
  }
  void resume() {
    const double held = heldSince_.load();
    if (held < 0) return;
    heldTotal_ = heldTotal_.load() + (sinceStart() - held);
    heldSince_ = -1.0;
  }
  bool held() const { return heldSince_.load() >= 0; }

 private:
  double sinceStart() const {
    return static_cast<double>(SDL_GetPerformanceCounter() - start_) / ticksPerSecond_;
  }

  Uint64 start_;
  double ticksPerSecond_;
  std::atomic<double> heldSince_{-1.0};  // the time of the hold, or -1 when running
  std::atomic<double> heldTotal_{0.0};
};

}  // namespace subpatrol
