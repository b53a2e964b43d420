/*
 * Feeds the sound card from SDL's audio thread: the callback asks the SpeakerCursor which stretch
 * of SdlClock time the buffer covers, and the SquareWave renders that stretch as mono floats. The
 * game thread adds, clears and scales tones only while the device is locked, so the callback never
 * sees them half changed. If the subsystem or the device cannot start, device_ stays 0 and every
 * method returns at once.
 */
#include "desktop/sdl_audio.h"

#include <span>

#include "window_options.h"

namespace subpatrol {
namespace {

constexpr int kSampleRate = 44100;
constexpr Uint16 kBufferSamples = 512;

}  // namespace

SdlSpeaker::SdlSpeaker(const SdlClock& clock) : clock_(clock) {
  // subsystemStarted_ is set only after a successful start, so the destructor quits only a
  // subsystem it began.
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
  subsystemStarted_ = true;
  SDL_AudioSpec wanted{};
  wanted.freq = kSampleRate;
  wanted.format = AUDIO_F32SYS;
  wanted.channels = 1;
  wanted.samples = kBufferSamples;
  wanted.callback = &SdlSpeaker::fillCallback;
  wanted.userdata = this;
  SDL_AudioSpec obtained{};
  // SDL may change the rate and buffer size, so the wave and the cursor below are built from
  // `obtained`, not `wanted`.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained,
                                SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_SAMPLES_CHANGE);
  if (device_ == 0) return;
  wave_.emplace(obtained.freq);
  // The cursor gets the buffer's length in seconds: 512 samples at 44100 Hz are about 0.0116 s.
  cursor_.emplace(obtained.freq, static_cast<double>(obtained.samples) / obtained.freq);
  // Unpaused last, once wave_ and cursor_ exist, since the callback uses both.
  SDL_PauseAudioDevice(device_, 0);
}

SdlSpeaker::~SdlSpeaker() {
  if (device_ != 0) SDL_CloseAudioDevice(device_);
  if (subsystemStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlSpeaker::play(double start, double frequency, double duration) {
  if (device_ == 0) return;
  SDL_LockAudioDevice(device_);
  wave_->add(start, frequency, duration);
  SDL_UnlockAudioDevice(device_);
}

void SdlSpeaker::stop() {
  if (device_ == 0) return;
  SDL_LockAudioDevice(device_);
  wave_->clear();
  SDL_UnlockAudioDevice(device_);
}

void SdlSpeaker::setVolume(int volume) {
  if (device_ == 0) return;
  SDL_LockAudioDevice(device_);
  // kDefaultVolume gives a loudness of 1, 0 gives silence.
  wave_->setLoudness(static_cast<double>(volume) / kDefaultVolume);
  SDL_UnlockAudioDevice(device_);
}

void SdlSpeaker::hold() {
  if (device_ != 0) SDL_PauseAudioDevice(device_, 1);
}

void SdlSpeaker::resume() {
  if (device_ != 0) SDL_PauseAudioDevice(device_, 0);
}

void SDLCALL SdlSpeaker::fillCallback(void* speaker, Uint8* stream, int bytes) {
  // SDL passes a byte count; with 4-byte floats, 2048 bytes are 512 samples.
  static_cast<SdlSpeaker*>(speaker)->fill(reinterpret_cast<float*>(stream),
                                          bytes / static_cast<int>(sizeof(float)));
}

// Each buffer plays a stretch of time already past, so a tone the game starts "now" is
// never missed: every tone sounds whole, a little late.
void SdlSpeaker::fill(float* samples, int count) {
  const double start = cursor_->next(clock_.now(), count);
  wave_->render(start, std::span<float>(samples, static_cast<std::size_t>(count)));
}

}  // namespace subpatrol
