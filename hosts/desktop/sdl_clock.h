#pragma once
// The host's clock: seconds since it was made, from the high-resolution counter. Safe to
// read from the audio thread.
#include <SDL.h>

namespace subpatrol {

class SdlClock {
 public:
  SdlClock()
      : start_(SDL_GetPerformanceCounter()),
        ticksPerSecond_(static_cast<double>(SDL_GetPerformanceFrequency())) {}

  double now() const {
    return static_cast<double>(SDL_GetPerformanceCounter() - start_) / ticksPerSecond_;
  }

 private:
  Uint64 start_;
  double ticksPerSecond_;
};

}  // namespace subpatrol
