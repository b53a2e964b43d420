// subpatrol in a web page. The page passes the options of its address as the command line
// (web/address.js says which); the scenario files come preloaded in /shipped.
//
// Played, the game's directory with the captain's log is kept in the browser's storage.
// With --headless the page runs a key script on the headless host's virtual clock instead,
// in a directory of the page's own that starts afresh each time, so that the run gives
// what the same script gives the program headless.
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "browser/browser_host.h"
#include "browser/page.h"
#include "browser/scripted_page_host.h"
#include "command_line.h"
#include "data_directory.h"
#include "game_inspector.h"
#include "platform/platform.h"
#include "program/program.h"
#include "recording_session.h"

using namespace subpatrol;

namespace {

constexpr const char* kShippedDirectory = "/shipped";
constexpr const char* kSavedDirectory = "/patrol";
constexpr const char* kScriptedDirectory = "/scripted";

// What went wrong, for the page to show.
void tell(const std::string& problem) { std::fprintf(stderr, "subpatrol: %s\n", problem.c_str()); }

// A command line, key script or file that the run cannot use.
int badStart(const std::string& problem) {
  tell(problem);
  return 2;
}

// The game on a host, with what --record adds around it; the exit status.
int runGame(Platform& platform, const Options& options, RecordingSession& session,
            const std::function<void(Game&)>& beforeStart = {}) {
  auto game = std::make_unique<Game>(platform, options.stepsPerSecond.value_or(kDefaultStepsPerSecond));
  game->ordersNumber = options.ordersNumber;
  if (options.accessCode) game->accessCode = *options.accessCode;
  std::string error;
  if (!session.attach(platform, *game, error)) return badStart(error);
  if (beforeStart) beforeStart(*game);
  return session.finish(runProgram(*game));
}

int play(const Options& options, RecordingSession& session) {
  BrowserHost host;
  Platform platform(host, session.dataDirectory());
  return runGame(platform, options, session);
}

std::optional<std::vector<ScriptCommand>> readScript(const std::string& file, std::string& error) {
  if (file.empty()) return std::vector<ScriptCommand>{};
  std::ifstream in(file);
  auto script = in ? parseKeyScript(in, error) : std::nullopt;
  if (!script) error = in ? "the key script's " + error : "cannot read " + file;
  return script;
}

bool setsFields(const std::vector<ScriptCommand>& script) {
  return std::any_of(script.begin(), script.end(), [](const ScriptCommand& command) {
    return std::holds_alternative<SetCommand>(command);
  });
}

int runScript(const Options& options, RecordingSession& session) {
  std::string error;
  auto commands = readScript(options.keysFile, error);
  if (!commands) return badStart(error);
  if (!options.recordFile.empty() && setsFields(*commands)) {
    return badStart("a game whose script sets fields cannot be recorded: a replay could not set them");
  }
  HeadlessHost script(std::move(*commands), headlessStartTime(options));
  ScriptedPageHost host(script);
  Platform platform(host, session.dataDirectory());
  script.setFrameSource([&platform](Frame& frame) { platform.display.render(frame); });
  script.setShotWriter(
      [&host](const std::string& file, const Frame& frame) { return host.keepShot(file, frame); });
  std::unique_ptr<GameInspector> inspector;
  const int status = runGame(platform, options, session, [&](Game& game) {
    inspector = std::make_unique<GameInspector>(game);
    script.setInspector(inspector.get());
  });
  host.showPicture();
  if (script.error().empty()) return status;
  tell(script.error());
  return status == 0 ? 2 : status;
}

std::optional<std::filesystem::path> dataDirectory(const Options& options, std::string& error) {
  if (!options.headless) page_open_storage(kSavedDirectory);
  const DataLocations where{"/", kShippedDirectory, options.headless ? kScriptedDirectory : kSavedDirectory};
  return chooseDataDirectory("", where, error);
}

int start(int argc, char** argv) {
  std::string error;
  const auto options = parseCommandLine({argv + 1, argv + argc}, error);
  if (!options) return badStart(error);
  const auto data = dataDirectory(*options, error);
  if (!data) return badStart(error);
  const auto session = RecordingSession::open(*options, *data, error);
  if (!session) return badStart(error);
  return options->headless ? runScript(*options, *session) : play(*options, *session);
}

}  // namespace

// The recording and the pictures are all written and closed before the page is told.
int main(int argc, char** argv) {
  const int status = start(argc, argv);
  page_program_ended(status);
  return status;
}
