#pragma once
// The speaker on the sound card: plays the square wave on SDL's audio thread. Without a
// sound device it stays silent and the game runs on.
#include <SDL.h>

#include <optional>

#include "desktop/sdl_clock.h"
#include "desktop/speaker_cursor.h"
#include "desktop/square_wave.h"

namespace subpatrol {

class SdlSpeaker {
 public:
  explicit SdlSpeaker(const SdlClock& clock);
  ~SdlSpeaker();
  SdlSpeaker(const SdlSpeaker&) = delete;
  SdlSpeaker& operator=(const SdlSpeaker&) = delete;

  bool audible() const { return device_ != 0; }
  void play(double start, double frequency, double duration);
  void stop();
  // 0-100; kDefaultVolume plays at the wave's own amplitude.
  void setVolume(int volume);
  // Silences the device until resume(); the cursor stays where it was, so that the tones
  // go on in step with a clock that was held as long.
  void hold();
  void resume();

 private:
  static void SDLCALL fillCallback(void* speaker, Uint8* stream, int bytes);
  void fill(float* samples, int count);

  const SdlClock& clock_;
  bool subsystemStarted_ = false;
  SDL_AudioDeviceID device_ = 0;
  // Everything below belongs to the audio thread while the device runs; the game thread
  // touches wave_ only with the device locked.
  std::optional<SquareWave> wave_;
  std::optional<SpeakerCursor> cursor_;
};

}  // namespace subpatrol
