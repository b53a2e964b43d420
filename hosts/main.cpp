// subpatrol: the game in a desktop window, or headless for tests and scripts.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <variant>

#include "command_line.h"
#include "data_directory.h"
#include "game_inspector.h"
#include "headless/headless_host.h"
#include "headless/png_file.h"
#include "platform/platform.h"
#include "program/program.h"
#include "recording_session.h"
#include "settings.h"
#ifdef SUBPATROL_HAVE_DESKTOP
#include "desktop/screenshot.h"
#include "desktop/sdl_host.h"
#endif

using namespace subpatrol;

namespace {

// The key script, read whole before anything runs; nothing and a message when it cannot be
// read or has a bad line. A folder is no script (reading one would just find nothing).
std::optional<std::vector<ScriptCommand>> loadKeyScript(const std::string& file, std::string& error) {
  if (file.empty()) return std::vector<ScriptCommand>{};
  std::error_code failure;
  if (std::filesystem::is_directory(file, failure)) {
    error = file + " is a folder, not a key script";
    return std::nullopt;
  }
  std::ifstream in(file);
  if (!in) {
    error = "cannot read " + file;
    return std::nullopt;
  }
  auto parsed = parseKeyScript(in, error);
  if (!parsed) {
    error = file + " " + error;
  } else if (in.bad()) {
    error = "cannot read " + file;
    parsed.reset();
  }
  return parsed;
}

std::unique_ptr<Game> makeGame(Platform& platform, const Options& options) {
  const double pace = options.stepsPerSecond.value_or(kDefaultStepsPerSecond);
  auto game = std::make_unique<Game>(platform, pace);
  game->ordersNumber = options.ordersNumber;
  if (options.accessCode) game->accessCode = *options.accessCode;
  return game;
}

// A current folder that was deleted leaves `current` empty: only --data can name the files.
std::optional<std::filesystem::path> dataDirectory(const Options& options, const char* argv0) {
  std::string error;
  std::error_code noCurrent;
  const DataLocations where{std::filesystem::current_path(noCurrent), shippedDataDirectory(argv0),
                            personalDataDirectory()};
  auto directory = chooseDataDirectory(options.dataDirectory, where, error);
  if (!directory) std::fprintf(stderr, "subpatrol: %s\n", error.c_str());
  return directory;
}

// A full disk shows only when the log's buffer is written out, so the log is checked once the
// run is over.
bool closeAudioLog(std::FILE* log, const std::string& name) {
  errno = 0;
  bool written = std::fflush(log) == 0 && std::ferror(log) == 0;
  int error = errno;
  if (std::fclose(log) != 0 && written) {
    written = false;
    error = errno;
  }
  if (written) return true;
  std::fprintf(stderr, "subpatrol: cannot write %s: %s\n", name.c_str(),
               error != 0 ? std::strerror(error) : "a write failed");
  return false;
}

// The start of a headless run: the script's clock and date, or a replay's.
WallTime headlessStart(const Options& options, const RecordingSession& session) {
  if (session.replay()) return session.replay()->start().clock;
  return headlessStartTime(options);
}

bool scriptSetsFields(const std::vector<ScriptCommand>& script) {
  for (const ScriptCommand& command : script) {
    if (std::holds_alternative<SetCommand>(command)) return true;
  }
  return false;
}

// The game on a host, with what the options add around it; the exit status.
int runGame(Platform& platform, const Options& options, RecordingSession& session,
            const std::function<void(Game&)>& beforeStart = {}) {
  auto game = makeGame(platform, options);
  std::string error;
  if (!session.attach(platform, *game, error)) {
    std::fprintf(stderr, "subpatrol: %s\n", error.c_str());
    return 2;
  }
  if (beforeStart) beforeStart(*game);
  return session.finish(runProgram(*game));
}

int runHeadlessGame(const Options& options, RecordingSession& session, std::vector<ScriptCommand> script,
                    std::FILE* audioLog) {
  // A replay is not ended by a script: it ends where its recording did.
  HeadlessHost host(std::move(script), headlessStart(options, session), audioLog, !session.replay());
  Platform platform(host, session.dataDirectory());
  host.setFrameSource([&platform](Frame& frame) { platform.display.render(frame); });
  host.setShotWriter(writeFramePng);
  std::unique_ptr<GameInspector> inspector;
  const int status = runGame(platform, options, session, [&](Game& game) {
    inspector = std::make_unique<GameInspector>(game);
    host.setInspector(inspector.get());
  });
  if (!host.error().empty()) {
    std::fprintf(stderr, "subpatrol: %s\n", host.error().c_str());
    return status == 0 ? 2 : status;
  }
  return status;
}

#ifdef SUBPATROL_HAVE_DESKTOP
// Writes what the player changes while playing into the settings file; a file that cannot
// be written is reported once and the game goes on.
void rememberSetting(const std::string& name, const std::string& value) {
  static bool reported = false;
  std::string error;
  if (!writeSetting(settingsPath(), name, value, error) && !reported) {
    reported = true;
    std::fprintf(stderr, "subpatrol: %s; the setting is not remembered\n", error.c_str());
  }
}

DesktopOptions desktopOptions(const Options& options) {
  DesktopOptions desktop;
  desktop.windowSize = options.windowSize;
  desktop.fullscreen = options.fullscreen.value_or(false);
  desktop.scaling = options.scaling.value_or(Scaling{});
  desktop.capsLock = options.capsLock.value_or(true);
  desktop.confirmEnd = options.confirmEnd.value_or(true);
  desktop.volume = options.volume.value_or(kDefaultVolume);
  desktop.screenshotFolder = screenshotFolder(personalDataDirectory());
  desktop.remember = rememberSetting;
  return desktop;
}
#endif

int runHeadless(const Options& options, RecordingSession& session) {
  std::string error;
  auto script = loadKeyScript(options.keysFile, error);
  if (!script) {
    std::fprintf(stderr, "subpatrol: %s\n", error.c_str());
    return 2;
  }
  if (!options.recordFile.empty() && scriptSetsFields(*script)) {
    std::fprintf(stderr,
                 "subpatrol: a game whose script sets fields cannot be recorded: "
                 "a replay could not set them\n");
    return 2;
  }
  std::FILE* audioLog = nullptr;
  if (!options.audioLogFile.empty()) {
    audioLog = std::fopen(options.audioLogFile.c_str(), "w");
    if (!audioLog) {
      std::fprintf(stderr, "subpatrol: cannot write %s\n", options.audioLogFile.c_str());
      return 2;
    }
  }
  const int status = runHeadlessGame(options, session, std::move(*script), audioLog);
  if (audioLog && !closeAudioLog(audioLog, options.audioLogFile)) return 2;
  return status;
}

int runDesktop([[maybe_unused]] const Options& options, [[maybe_unused]] RecordingSession& session) {
#ifdef SUBPATROL_HAVE_DESKTOP
  std::unique_ptr<DesktopHost> host;
  try {
    host = std::make_unique<DesktopHost>(desktopOptions(options));
  } catch (const std::runtime_error& error) {
    std::fprintf(stderr, "subpatrol: %s\n", error.what());
    return 2;
  }
  Platform platform(*host, session.dataDirectory());
  return runGame(platform, options, session);
#else
  std::fprintf(stderr, "subpatrol: built without the desktop window; use --headless\n");
  return 2;
#endif
}

// The window's options: the settings file's, with the command line over them. A bad line
// of the file is reported and skipped.
std::optional<Options> windowOptions(const std::vector<std::string>& arguments, std::string& error) {
  Options settings;
  std::vector<std::string> warnings;
  readSettingsFile(settingsPath(), settings, warnings);
  for (const std::string& warning : warnings) std::fprintf(stderr, "subpatrol: %s\n", warning.c_str());
  return parseCommandLine(arguments, error, settings);
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  std::string error;
  auto options = parseCommandLine(arguments, error);
  if (options && options->help) return std::fputs(helpText().c_str(), stdout) < 0;
  if (options && options->version) return std::fputs(versionText().c_str(), stdout) < 0;
  // Headless runs read no settings, so that a run is the same on every machine.
  if (options && !options->headless) options = windowOptions(arguments, error);
  if (!options) {
    std::fprintf(stderr, "subpatrol: %s\n%s", error.c_str(), kUsage);
    return 2;
  }
  const auto data = dataDirectory(*options, argv[0]);
  if (!data) return 2;
  const auto session = RecordingSession::open(*options, *data, error);
  if (!session) {
    std::fprintf(stderr, "subpatrol: %s\n", error.c_str());
    return 2;
  }
  return options->headless ? runHeadless(*options, *session) : runDesktop(*options, *session);
}
