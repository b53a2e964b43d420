#pragma once
// Every service the game uses, over one host. The game runs on one thread; all of its
// waits go through waitUntil, which presents the picture, reads the keyboard, runs the
// key events' checkpoint and sleeps.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/data_files.h"
#include "platform/display.h"
#include "platform/host.h"
#include "platform/keyboard.h"
#include "platform/music_script.h"
#include "platform/random.h"
#include "platform/tone_queue.h"

namespace subpatrol {

// One pause count lasts this long: pause(25000) holds a message for 5 seconds.
inline constexpr double kSecondsPerPauseCount = 0.0002;
// The picture is shown at most this often.
inline constexpr double kFramePeriod = 1.0 / 60.0;

class Platform {
 public:
  Platform(Host& host, const std::filesystem::path& dataDirectory);
  Platform(const Platform&) = delete;
  Platform& operator=(const Platform&) = delete;

  Host& host() { return host_; }
  Display display;
  Keyboard keyboard;
  ToneQueue tones;
  MusicState music;
  DataFiles files;

  // Waiting: every wait of the game sleeps here.
  double now() { return host_.now(); }
  void waitUntil(double time);
  void waitSeconds(double seconds) { waitUntil(now() + seconds); }
  void pause(double counts) { waitSeconds(counts * kSecondsPerPauseCount); }
  // Sleeps until a key arrives (or the picture is due to be shown).
  void idle();
  // Where a pass ends and the next begins, or a screen waits for a key: see
  // Host::passBoundary.
  void passBoundary();
  // Waits at a boundary for the next key and returns it.
  std::string waitForKey();

  // Keys: the checkpoint first reads whatever the host has typed.
  void checkEvents();
  std::string pollKey();

  // The picture.
  void presentNow();

  // Sound and drawing scripts.
  void playTone(double frequencyHz, double durationTicks) { tones.playTone(frequencyHz, durationTicks); }
  void playMusic(std::string_view script) { subpatrol::playMusic(script, music, tones); }
  void drawScript(std::string_view script);

  // Clock and random numbers.
  std::string clockText();
  std::string dateText();
  void seedRandom(double seed) { random_.seed(seed); }
  double random() { return random_.next(); }

 private:
  void readInput();
  void presentIfDue();
  double nextWake(double now) const;

  Host& host_;
  Random random_;
  std::unique_ptr<Frame> frame_;
  double lastPresent_ = -1.0;
};

}  // namespace subpatrol
