#include "headless/headless_host.h"

#include <algorithm>
#include <cmath>

namespace subpatrol {

HeadlessHost::HeadlessHost(std::vector<ScriptCommand> script, WallTime start, std::FILE* audioLog,
                           bool endWithScript)
    : script_(std::move(script)),
      start_(start),
      audioLog_(audioLog),
      lastFrame_(std::make_unique<Frame>()),
      endWithScript_(endWithScript) {}

HeadlessHost::~HeadlessHost() {
  if (audioLog_) std::fflush(audioLog_);
}

// The virtual clock simply moves on; the script never acts inside a wait, only the
// pictures it asked for are taken there.
void HeadlessHost::sleepUntil(double time) {
  if (std::isinf(time)) return waitForInput();
  advanceTo(time);
}

void HeadlessHost::advanceTo(double time) {
  while (!snaps_.empty() && snaps_.begin()->first <= time) {
    now_ = std::max(now_, snaps_.begin()->first);
    takeShot(snaps_.begin()->second);
    snaps_.erase(snaps_.begin());
  }
  now_ = std::max(now_, time);
}

// The game wants a key and nothing else: the clock jumps to the script's next command.
// A game that can be given no more keys is asked to end instead of waiting for ever.
void HeadlessHost::waitForInput() {
  if (!keys_.empty()) return;
  settleSteps();
  if (waitingForSteps()) {
    fail("passes: the world stopped (the game waits on a screen that does not run it)");
    quit_ = true;
  } else if (next_ < script_.size() || now_ < scriptTime_) {
    advanceTo(scriptTime_);
  } else if (!snaps_.empty()) {
    advanceTo(snaps_.rbegin()->first);
  } else {
    quit_ = true;
  }
}

// Every command that is due runs here, in order: those after a "wait" once the clock has
// reached its time, those after a "passes" once the world has taken its steps.
void HeadlessHost::passBoundary() {
  while (next_ < script_.size() && nextCommandDue()) run(script_[next_++]);
  settleSteps();
  if (endWithScript_ && scriptFinished()) quit_ = true;
}

bool HeadlessHost::nextCommandDue() {
  settleSteps();
  return !waitingForSteps() && scriptTime_ <= now_;
}

bool HeadlessHost::waitingForSteps() const {
  return stepsTarget_ && inspector_->stepsTaken() < *stepsTarget_;
}

void HeadlessHost::settleSteps() {
  if (!stepsTarget_ || waitingForSteps()) return;
  stepsTarget_.reset();
  scriptTime_ = std::max(scriptTime_, now_);
}

void HeadlessHost::fail(const std::string& problem) {
  if (error_.empty()) error_ = problem;
  if (endWithScript_) quit_ = true;
}

void HeadlessHost::run(const ScriptCommand& command) {
  if (const auto* keys = std::get_if<KeysCommand>(&command)) {
    keys_.insert(keys_.end(), keys->keys.begin(), keys->keys.end());
  } else if (const auto* wait = std::get_if<WaitCommand>(&command)) {
    scriptTime_ += wait->seconds;
  } else if (const auto* shot = std::get_if<ShotCommand>(&command)) {
    takeShot(shot->file);
  } else if (const auto* snap = std::get_if<SnapCommand>(&command)) {
    snaps_.emplace(now_ + snap->seconds, snap->file);
  } else if (const auto* state = std::get_if<StateCommand>(&command)) {
    writeState(state->file);
  } else if (const auto* set = std::get_if<SetCommand>(&command)) {
    setField(*set);
  } else {
    awaitSteps(std::get<PassesCommand>(command).count);
  }
}

void HeadlessHost::writeState(const std::string& file) {
  if (!inspector_) return fail("state: no game to inspect");
  std::FILE* out = std::fopen(file.c_str(), "w");
  const std::string json = inspector_->stateJson();
  const bool written = out && std::fwrite(json.data(), 1, json.size(), out) == json.size();
  if (out && std::fclose(out) != 0) return fail("cannot write " + file);
  if (!written) fail("cannot write " + file);
}

void HeadlessHost::setField(const SetCommand& command) {
  if (!inspector_) return fail("set: no game to inspect");
  const std::string problem = inspector_->set(command.field, command.index, command.value);
  if (!problem.empty()) fail("set " + problem);
}

void HeadlessHost::awaitSteps(long count) {
  if (!inspector_) return fail("passes: no game to inspect");
  stepsTarget_ = inspector_->stepsTaken() + count;
}

const Frame& HeadlessHost::picture() {
  if (frameSource_) frameSource_(*lastFrame_);
  return *lastFrame_;
}

void HeadlessHost::takeShot(const std::string& file) {
  if (!shotWriter_ || !shotWriter_(file, picture())) fail("cannot write " + file);
}

std::optional<KeyPress> HeadlessHost::nextKey() {
  if (keys_.empty()) return std::nullopt;
  const KeyPress key = keys_.front();
  keys_.pop_front();
  return key;
}

void HeadlessHost::present(const Frame& frame) {
  if (!frameSource_) *lastFrame_ = frame;
}

void HeadlessHost::playTone(double start, double frequency, double duration) {
  if (audioLog_) std::fprintf(audioLog_, "%.4f %.0f %.4f\n", start, frequency, duration);
}

void HeadlessHost::stopSound() {
  if (audioLog_) std::fprintf(audioLog_, "%.4f stop\n", now_);
}

}  // namespace subpatrol
