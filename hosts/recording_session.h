#pragma once
// What --record, --replay and --trace add to a run of the game, on any host: the files, the
// start a recording keeps and a replay takes, and the checks at the end.
//
// A recording keeps the captain's log as it was at the start, so a replay runs in a scratch
// copy of the data directory with that log, and never touches the player's own.
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "command_line.h"
#include "pass_trace.h"
#include "platform/recording.h"
#include "state/game.h"

namespace subpatrol {

class RecordingSession {
 public:
  // Reads the recording to replay and opens the files to write; nothing, with `error` set,
  // when one cannot be read or written.
  static std::unique_ptr<RecordingSession> open(const Options& options, const std::filesystem::path& data,
                                                std::string& error);
  ~RecordingSession();
  RecordingSession(const RecordingSession&) = delete;
  RecordingSession& operator=(const RecordingSession&) = delete;

  // The recording being played again, if any.
  const Replay* replay() const { return replay_ ? &*replay_ : nullptr; }
  // Where the game's files are: the data directory, or a replay's scratch copy of it.
  const std::filesystem::path& dataDirectory() const { return data_; }

  // Connects the platform and the game about to run; for a replay, gives them the
  // recording's start. False, with `error` set, when the recording does not suit them.
  bool attach(Platform& platform, Game& game, std::string& error);
  // After the run: the exit status to give. A replay that differed from its recording's
  // trace, or ended elsewhere, reports it and gives 3.
  int finish(int status);

 private:
  RecordingSession() = default;
  bool openRecording(const std::string& file, std::string& error);
  bool openReplay(const std::string& file, const std::filesystem::path& data, bool check, std::string& error);
  bool openTrace(const std::string& file, std::string& error);
  void watch(Platform& platform, Game& game);

  std::filesystem::path data_;
  double stepsPerSecond_ = kDefaultStepsPerSecond;
  int orders_ = 0;
  std::filesystem::path scratch_;  // a replay's copy of the data directory
  std::optional<Replay> replay_;
  std::optional<PassTraceChecker> expected_;
  std::string recordFile_;
  std::ofstream recording_, traceOfRecording_, trace_;
  std::unique_ptr<Recorder> recorder_;
  std::unique_ptr<PassTraceWriter> recordingTracer_, tracer_;
  Platform* platform_ = nullptr;
};

// The digest of the scenario files of a data directory (not of its captain's log).
std::string scenarioDigest(const std::filesystem::path& data);

}  // namespace subpatrol
