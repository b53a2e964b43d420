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
void HeadlessHost::sleepUntil(double time) {
  bool typed = false;
  while (next_ < script_.size() && scriptTime_ <= time) {
    if (typed && scriptTime_ > now_) break;
    now_ = std::max(now_, scriptTime_);
    typed = run(script_[next_++]) || typed;
  }
  if (typed) return;
  now_ = std::max(now_, time);
  if (endWithScript_ && scriptFinished()) quit_ = true;
}

bool HeadlessHost::run(const ScriptCommand& command) {
  if (const auto* keys = std::get_if<KeysCommand>(&command)) {
    keys_.insert(keys_.end(), keys->keys.begin(), keys->keys.end());
    return true;
  }
  if (const auto* wait = std::get_if<WaitCommand>(&command)) {
    scriptTime_ += wait->seconds;
  } else {
    takeShot(std::get<ShotCommand>(command).file);
  }
  return false;
}

void HeadlessHost::takeShot(const std::string& file) {
  if (frameSource_) frameSource_(*lastFrame_);
  if (!writePng(file, imageOfFrame(*lastFrame_)) && error_.empty()) {
    error_ = "cannot write " + file;
  }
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
