#pragma once
// The host without a window or sound: a virtual clock that every wait advances at once,
// keys from a script, pictures handed to a shot writer (a PNG file, natively) and tones
// written to a log. The script acts only where the game stands between two passes or waits
// for a key (passBoundary).
#include <cstdio>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "headless/inspector.h"
#include "headless/key_script.h"
#include "platform/host.h"

namespace subpatrol {

// Saves the picture that "shot" or "snap" asked for under the script's file name; false
// when it cannot.
using ShotWriter = std::function<bool(const std::string& file, const Frame& frame)>;

class HeadlessHost : public Host {
 public:
  // `audioLog` may be null. The script runs from its first command at the first boundary;
  // when `endWithScript` is set, the program is asked to end once the script is done. A
  // game left waiting for a key that nothing can type any more is always asked to end.
  HeadlessHost(std::vector<ScriptCommand> script, WallTime start, std::FILE* audioLog = nullptr,
               bool endWithScript = true);
  ~HeadlessHost() override;

  // Where "shot" takes its picture from; without it, the last presented frame.
  void setFrameSource(std::function<void(Frame&)> source) { frameSource_ = std::move(source); }
  // Where "shot" and "snap" save their pictures; without one, they fail.
  void setShotWriter(ShotWriter writer) { shotWriter_ = std::move(writer); }
  // The running game, for the state, set and passes commands.
  void setInspector(Inspector* inspector) { inspector_ = inspector; }
  // Keys typed from outside the script (tests): the game reads them at its next look at
  // the keyboard, wherever that is.
  void type(const KeyPress& key) { keys_.push_back(key); }
  // The game's picture as it stands now: from the frame source, or the last presented frame.
  const Frame& picture();
  // The first problem met while running the script (a picture that could not be saved).
  const std::string& error() const { return error_; }
  // The key script's time has no more commands and has been reached.
  bool scriptFinished() const {
    return next_ == script_.size() && now_ >= scriptTime_ && !waitingForSteps() && snaps_.empty();
  }

  double now() override { return now_; }
  WallTime wallTimeAtStart() override { return start_; }
  void sleepUntil(double time) override;
  void passBoundary() override;
  std::optional<KeyPress> nextKey() override;
  bool quitRequested() override { return quit_; }
  void present(const Frame& frame) override;
  bool wantsFrames() const override { return !frameSource_; }
  void playTone(double start, double frequency, double duration) override;
  void stopSound() override;

 private:
  void run(const ScriptCommand& command);
  void takeShot(const std::string& file);
  // Moves the clock on to `time`, taking the pictures due on the way.
  void advanceTo(double time);
  void writeState(const std::string& file);
  void setField(const SetCommand& command);
  void awaitSteps(long count);
  // A "passes" command whose steps the world has not all taken yet.
  bool waitingForSteps() const;
  // Lets the commands after a finished "passes" run: their time counts from now.
  void settleSteps();
  bool nextCommandDue();
  void waitForInput();
  void fail(const std::string& problem);

  std::vector<ScriptCommand> script_;
  std::size_t next_ = 0;
  double scriptTime_ = 0;
  double now_ = 0;
  WallTime start_;
  std::FILE* audioLog_;
  std::deque<KeyPress> keys_;
  std::unique_ptr<Frame> lastFrame_;
  std::function<void(Frame&)> frameSource_;
  ShotWriter shotWriter_;
  Inspector* inspector_ = nullptr;
  std::optional<long> stepsTarget_;
  std::multimap<double, std::string> snaps_;  // pictures to take, by virtual time
  std::string error_;
  bool endWithScript_;
  bool quit_ = false;
};

}  // namespace subpatrol
