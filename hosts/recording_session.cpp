/*
 * Sets up the files of a recorded, replayed or traced run and checks a replay when it ends. open
 * reads the recording and its trace and opens the output files; attach, which must come before
 * finish, hands a replay's start to the platform and game, starts the recorder and hooks a
 * callback onto every pass; finish ends the recording and compares where a replay stopped with
 * where its recording did. A replay runs in a scratch folder holding copies of the scenario files
 * and the recording's own log, removed with the session.
 */
#include "recording_session.h"

#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <system_error>
#include <vector>

#include "platform/game_error.h"
#include "platform/sha256.h"
#include "state/state_fields.h"

namespace fs = std::filesystem;

namespace subpatrol {
namespace {

constexpr int kExitReplayDiffers = 3;

// The digest covers these names in this fixed order: MAP, TOP1, TOP3 to TOP8, then ORDER and
// COURSE for each of 1 to 20, 48 names in all.
std::vector<std::string> scenarioFileNames() {
  std::vector<std::string> names = {"MAP", "TOP1"};
  for (int t = 3; t <= 8; ++t) names.push_back("TOP" + std::to_string(t));
  for (int n = 1; n <= 20; ++n) {
    names.push_back("ORDER" + std::to_string(n));
    names.push_back("COURSE" + std::to_string(n));
  }
  return names;
}

std::optional<std::string> fileBytes(const fs::path& file) {
  std::error_code failure;
  if (!fs::is_regular_file(file, failure)) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A scratch directory of its own under the system's temporary directory.
std::optional<fs::path> makeScratchDirectory() {
  std::error_code failure;
  std::string pattern = (fs::temp_directory_path(failure) / "subpatrol-replay-XXXXXX").string();
  // mkdtemp replaces the Xs in place with a unique suffix and makes the directory, so the pattern
  // string becomes its path.
  if (failure || ::mkdtemp(pattern.data()) == nullptr) return std::nullopt;
  return fs::path(pattern);
}

bool writeBytes(const fs::path& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out.flush());
}

}  // namespace

std::string scenarioDigest(const fs::path& data) {
  std::string all;
  for (const std::string& name : scenarioFileNames()) {
    const auto bytes = fileBytes(data / name);
    // Each file adds "NAME SIZE\nBYTES\n", e.g. "MAP 3\nabc\n"; a missing file has "none" in place
    // of a size, so it differs from an empty one ("0").
    const std::string size = bytes ? std::to_string(bytes->size()) : "none";
    all.append(name).append(1, ' ').append(size).append(1, '\n').append(bytes.value_or("")).append(1, '\n');
  }
  return sha256Hex(all);
}

std::unique_ptr<RecordingSession> RecordingSession::open(const Options& options, const fs::path& data,
                                                         std::string& error) {
  std::unique_ptr<RecordingSession> session(new RecordingSession());
  session->data_ = data;
  session->stepsPerSecond_ = options.stepsPerSecond.value_or(kDefaultStepsPerSecond);
  session->orders_ = options.ordersNumber;
  // A replay given its own trace file to write makes that trace anew instead of checking.
  const bool rewriteTrace = options.traceFile == options.replayFile + ".trace";
  // The replay is opened first because it swaps data_ for the scratch copy, which attach then
  // digests for a new recording.
  if (!options.replayFile.empty() && !session->openReplay(options.replayFile, data, !rewriteTrace, error)) {
    return nullptr;
  }
  if (!options.recordFile.empty() && !session->openRecording(options.recordFile, error)) return nullptr;
  if (!options.traceFile.empty() && !session->openTrace(options.traceFile, error)) return nullptr;
  return session;
}

RecordingSession::~RecordingSession() {
  std::error_code ignored;
  if (!scratch_.empty()) fs::remove_all(scratch_, ignored);
}

bool RecordingSession::openReplay(const std::string& file, const fs::path& data, bool check,
                                  std::string& error) {
  std::ifstream in(file);
  std::error_code failure;
  if (!in || fs::is_directory(file, failure)) return error = "cannot read " + file, false;
  replay_ = Replay::read(in, error);
  if (!replay_) return error = file + " " + error, false;
  if (replay_->start().scenarioDigest != scenarioDigest(data)) {
    error = file + " was recorded with other scenario files than those in " + data.string();
    return false;
  }
  // The trace beside the recording is optional: a replay without one, or one rewriting it, is not
  // checked pass by pass but still has its end place checked.
  if (std::ifstream traceIn(file + ".trace"); check && traceIn) {
    expected_ = PassTraceChecker::read(traceIn, error);
    if (!expected_) return error = file + ".trace: " + error, false;
  }
  const auto scratch = makeScratchDirectory();
  if (!scratch) return error = "cannot make a scratch directory for the replay", false;
  scratch_ = *scratch;
  data_ = scratch_;
  for (const std::string& name : scenarioFileNames()) {
    // Failures are ignored: a file missing from the data directory stays missing from the copy, as
    // the digest already took it to be.
    fs::copy_file(data / name, scratch_ / name, failure);
  }
  // The player's own LOG1 is not copied; the scratch folder holds only the log the recording kept,
  // if any.
  if (replay_->start().log && !writeBytes(scratch_ / "LOG1", *replay_->start().log)) {
    return error = "cannot write the replay's captain's log", false;
  }
  return true;
}

bool RecordingSession::openRecording(const std::string& file, std::string& error) {
  recordFile_ = file;
  recording_.open(file, std::ios::trunc);
  traceOfRecording_.open(file + ".trace", std::ios::trunc);
  if (!recording_ || !traceOfRecording_) return error = "cannot write " + file, false;
  recordingTracer_ = std::make_unique<PassTraceWriter>(traceOfRecording_);
  return true;
}

bool RecordingSession::openTrace(const std::string& file, std::string& error) {
  trace_.open(file, std::ios::trunc);
  if (!trace_) return error = "cannot write " + file, false;
  tracer_ = std::make_unique<PassTraceWriter>(trace_);
  return true;
}

bool RecordingSession::attach(Platform& platform, Game& game, std::string& error) {
  platform_ = &platform;
  if (replay_) {
    const RecordingStart& start = replay_->start();
    // A replay takes its clock, pace and orders from the recording, overriding those makeGame took
    // from the command line.
    platform.setWallTimeAtStart(start.clock);
    game.pace = StepPace(start.pace);
    game.ordersNumber = start.orders;
    if (!replay_->useAccessCode(game.accessCode)) {
      error = "the recording was made with another access code; give that one with --access-code";
      return false;
    }
    platform.replayFrom(&*replay_);
  }
  if (recordingTracer_) {
    // Read after a replay has set the clock, so re-recording a replay keeps its start; the access
    // code is kept only as its SHA-256 hash.
    const RecordingStart start{platform.wallTimeAtStart(), stepsPerSecond_,       orders_,
                               sha256Hex(game.accessCode), scenarioDigest(data_), fileBytes(data_ / "LOG1")};
    recorder_ = std::make_unique<Recorder>(recording_, start);
    platform.recordTo(recorder_.get());
  }
  watch(platform, game);
  return true;
}

// Every pass is traced as it begins; a replay that leaves its recording's trace stops there.
void RecordingSession::watch(Platform& platform, Game& game) {
  platform.watchPasses([this, &platform, &game] {
    const long pass = platform.passes();
    if (recordingTracer_) recordingTracer_->pass(pass, game.state, platform.display);
    if (tracer_) tracer_->pass(pass, game.state, platform.display);
    // At the first pass that leaves the recording's trace, ProgramEnd is thrown from the pass
    // callback to end the run there.
    if (expected_ && !expected_->pass(pass, game.state, platform.display)) throw ProgramEnd{};
  });
}

int RecordingSession::finish(int status) {
  if (recorder_) recorder_->end(platform_->place());
  std::string problem;
  // Only the first problem is reported: a differing pass, then a different last pass, then a
  // different end place, where a negative end is not checked. Any of them replaces the game's own
  // status with 3.
  if (expected_ && !expected_->difference().empty()) {
    problem = "the replay left its recording: " + expected_->difference();
  } else if (expected_ && platform_->passes() != expected_->lastPass()) {
    problem = "the replay ended at pass " + std::to_string(platform_->passes()) + ", its recording at pass " +
              std::to_string(expected_->lastPass()) + "\n";
  } else if (replay_ && replay_->end() >= 0 && platform_->place() != replay_->end()) {
    problem = "the replay ended at place " + std::to_string(platform_->place()) +
              ", its recording at place " + std::to_string(replay_->end()) + "\n";
  }
  if (problem.empty()) return status;
  std::fprintf(stderr, "subpatrol: %s", problem.c_str());
  return kExitReplayDiffers;
}

}  // namespace subpatrol
