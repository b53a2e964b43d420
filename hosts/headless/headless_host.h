#pragma once
// The host without a window or sound: a virtual clock that every wait advances at once,
// keys from a script, pictures saved as PNG and tones written to a log.
#include <cstdio>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "headless/inspector.h"
#include "headless/key_script.h"
#include "platform/host.h"

namespace subpatrol {

class HeadlessHost : public Host {
 public:
  // `audioLog` may be null. The script runs from its first command at virtual time 0;
  // when `endWithScript` is set, the program is asked to end once the script is done.
  HeadlessHost(std::vector<ScriptCommand> script, WallTime start, std::FILE* audioLog = nullptr,
               bool endWithScript = true);
  ~HeadlessHost() override;

  // Where "shot" takes its picture from; without it, the last presented frame.
  void setFrameSource(std::function<void(Frame&)> source) { frameSource_ = std::move(source); }
  // The running game, for the state, set and passes commands.
  void setInspector(Inspector* inspector) { inspector_ = inspector; }
  // Keys typed from outside the script (tests).
  void type(const KeyPress& key) { keys_.push_back(key); }
  // The first problem met while running the script (a picture that could not be saved).
  const std::string& error() const { return error_; }
  // The key script's time has no more commands and has been reached.
  bool scriptFinished() const {
    return next_ == script_.size() && now_ >= scriptTime_ && !stepsTarget_;
  }

  double now() override { return now_; }
  WallTime wallTimeAtStart() override { return start_; }
  void sleepUntil(double time) override;
  std::optional<KeyPress> nextKey() override;
  bool quitRequested() override { return quit_; }
  void present(const Frame& frame) override;
  bool wantsFrames() const override { return !frameSource_; }
  void playTone(double start, double frequency, double duration) override;
  void stopSound() override;

 private:
  // Runs one script command; true when it typed keys (the game should wake up).
  bool run(const ScriptCommand& command);
  void takeShot(const std::string& file);
  void writeState(const std::string& file);
  void setField(const SetCommand& command);
  void awaitSteps(long count);
  // A "passes" command still waiting for the world; ends it when the steps are done.
  bool waitingForSteps();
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
  Inspector* inspector_ = nullptr;
  std::optional<long> stepsTarget_;
  double stepsDeadline_ = 0;
  std::string error_;
  bool endWithScript_;
  bool quit_ = false;
};

}  // namespace subpatrol
