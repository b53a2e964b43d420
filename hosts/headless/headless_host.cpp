#include "headless/headless_host.h"

#include <algorithm>

#include "headless/png_file.h"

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

// Every command due by `time` runs; keys typed at one moment are queued together, and
// the game wakes at that moment to read them.
// A "passes" command holds back the commands after it until the world has stepped.
void HeadlessHost::sleepUntil(double time) {
  bool typed = false;
  while (next_ < script_.size() && scriptTime_ <= time && !waitingForSteps()) {
    if (typed && scriptTime_ > now_) break;
    now_ = std::max(now_, scriptTime_);
    typed = run(script_[next_++]) || typed;
  }
  if (typed) return;
  now_ = std::max(now_, time);
  if (stepsTarget_ && now_ > stepsDeadline_) {
    fail("passes: the world stopped (the game waits on a screen that does not run it)");
  }
  if (endWithScript_ && scriptFinished()) quit_ = true;
}

bool HeadlessHost::waitingForSteps() {
  if (!stepsTarget_) return false;
  if (inspector_->stepsTaken() < *stepsTarget_) return true;
  stepsTarget_.reset();
  scriptTime_ = std::max(scriptTime_, now_);
  return false;
}

void HeadlessHost::fail(const std::string& problem) {
  if (error_.empty()) error_ = problem;
  if (endWithScript_) quit_ = true;
}

bool HeadlessHost::run(const ScriptCommand& command) {
  if (const auto* keys = std::get_if<KeysCommand>(&command)) {
    keys_.insert(keys_.end(), keys->keys.begin(), keys->keys.end());
    return true;
  }
  if (const auto* wait = std::get_if<WaitCommand>(&command)) {
    scriptTime_ += wait->seconds;
  } else if (const auto* shot = std::get_if<ShotCommand>(&command)) {
    takeShot(shot->file);
  } else if (const auto* state = std::get_if<StateCommand>(&command)) {
    writeState(state->file);
  } else if (const auto* set = std::get_if<SetCommand>(&command)) {
    setField(*set);
  } else {
    awaitSteps(std::get<PassesCommand>(command).count);
  }
  return false;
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

// The longest a pass may take at the slowest pace, with a minute to spare.
void HeadlessHost::awaitSteps(long count) {
  if (!inspector_) return fail("passes: no game to inspect");
  stepsTarget_ = inspector_->stepsTaken() + count;
  stepsDeadline_ = now_ + 60.0 + 10.0 * static_cast<double>(count);
}

void HeadlessHost::takeShot(const std::string& file) {
  if (frameSource_) frameSource_(*lastFrame_);
  if (!writePng(file, imageOfFrame(*lastFrame_))) fail("cannot write " + file);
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
