#pragma once
// Every service the game uses, over one host. The game runs on one thread; all of its
// waits go through waitUntil, which presents the picture, reads the keyboard, runs the
// key events' checkpoint and sleeps.
//
// The game has a clock of its own. It moves only while the game waits: a wait ends exactly
// at its time, and runs in slices of a sixtieth of a second with a checkpoint between
// them, so that everything the game does depends on which keys it read where, never on how
// promptly a host woke up. The host's clock only says when to wake; a game that falls
// behind it (a busy machine, a dialog of the window's own) goes on from where it was.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/data_files.h"
#include "platform/display.h"
#include "platform/host.h"
#include "platform/keyboard.h"
#include "platform/music_script.h"
#include "platform/random.h"
#include "platform/recording.h"
#include "platform/tone_queue.h"

namespace subpatrol {

// One pause count lasts this long: pause(25000) holds a message for 5 seconds.
inline constexpr double kSecondsPerPauseCount = 0.0002;
// The picture is shown at most this often.
inline constexpr double kFramePeriod = 1.0 / 60.0;
// A wait runs in slices this long, a checkpoint between two.
inline constexpr double kSlicesPerSecond = 60;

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

  // Waiting: every wait of the game sleeps here. now() is the game's clock.
  double now() const { return gameTime_; }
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
  // A look at the keyboard where Esc ends the program: the host may take the Esc back.
  std::string pollKeyThatMayEnd();
  // Around a secret entry: its keys are recorded without their characters.
  void beginSecret() { readingSecret_ = true; }
  void endSecret(const std::string& typed);

  // Recording and playing a game again (platform/recording.h). Every look at the keyboard
  // and every checkpoint is a place; the passes are the boundaries met so far.
  void recordTo(Recorder* recorder) { recorder_ = recorder; }
  void replayFrom(const Replay* replay) { replay_ = replay; }
  long place() const { return place_; }
  long passes() const { return passes_; }
  // Called at every pass boundary, before anything from outside acts there.
  void watchPasses(std::function<void()> watcher) { passWatcher_ = std::move(watcher); }

  // The picture.
  void presentNow();

  // Sound and drawing scripts.
  void playTone(double frequencyHz, double durationTicks) { tones.playTone(frequencyHz, durationTicks); }
  void playMusic(std::string_view script) { subpatrol::playMusic(script, music, tones); }
  void drawScript(std::string_view script);

  // Clock and random numbers. The wall clock starts where the host's did, or where a
  // recording played again says.
  std::string clockText();
  std::string dateText();
  WallTime wallTimeAtStart() const { return wallTimeAtStart_; }
  void setWallTimeAtStart(const WallTime& time) { wallTimeAtStart_ = time; }
  void seedRandom(double seed) { random_.seed(seed); }
  double random() { return random_.next(); }

 private:
  // The tone queue plays on the game's clock; the host's speaker on its own.
  class GameSpeaker : public Speaker {
   public:
    explicit GameSpeaker(Platform& platform) : platform_(platform) {}
    double now() override { return platform_.gameTime_; }
    void playTone(double start, double frequency, double duration) override {
      platform_.host_.playTone(start + platform_.hostOffset_, frequency, duration);
    }
    void stopSound() override { platform_.host_.stopSound(); }

   private:
    Platform& platform_;
  };

  void readInput();
  void readInputOfReplay();
  std::string takeKey(bool mayEnd);
  [[noreturn]] void endHere();
  void presentIfDue();
  // Sleeps until the host's clock reaches game time `time`.
  void sleepUntilGameTime(double time);
  // The end of one slice of a wait that ends at `waitEnd`.
  void reachSliceEnd(double sliceEnd, double waitEnd);
  // Sleeps until the host has input, showing the picture when it is due.
  void sleepUntilInput();
  double pictureDue() const;

  GameSpeaker speaker_;
  Host& host_;
  WallTime wallTimeAtStart_;
  double gameTime_ = 0;
  double hostOffset_ = 0;  // the host's clock minus the game's
  double sleptTo_ = 0;     // the game time the host last slept towards
  double keysFrom_ = 0;    // keys that came in a sleep wait for this game time
  long place_ = 0;
  long passes_ = 0;
  bool readingSecret_ = false;
  Recorder* recorder_ = nullptr;
  const Replay* replay_ = nullptr;
  std::function<void()> passWatcher_;
  Random random_;
  std::unique_ptr<Frame> frame_;
  double lastPresent_ = -1.0;
};

}  // namespace subpatrol
