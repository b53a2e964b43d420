// subpatrol: the game in a desktop window, or headless for tests and scripts.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>

#include "command_line.h"
#include "data_directory.h"
#include "game_inspector.h"
#include "headless/headless_host.h"
#include "platform/platform.h"
#include "state/program.h"
#ifdef SUBPATROL_HAVE_DESKTOP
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

std::unique_ptr<HeadlessHost> makeHeadlessHost(const Options& options, std::vector<ScriptCommand> script,
                                               std::FILE* audioLog) {
  WallTime start;  // without --clock or --date: 01-01-1943 00:00:00
  if (options.clock) {
    start.hour = options.clock->hour;
    start.minute = options.clock->minute;
    start.second = options.clock->second;
  }
  if (options.date) {
    start.year = options.date->year;
    start.month = options.date->month;
    start.day = options.date->day;
  }
  return std::make_unique<HeadlessHost>(std::move(script), start, audioLog);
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

int runHeadlessGame(const Options& options, const std::filesystem::path& data,
                    std::vector<ScriptCommand> script, std::FILE* audioLog) {
  auto host = makeHeadlessHost(options, std::move(script), audioLog);
  Platform platform(*host, data);
  host->setFrameSource([&platform](Frame& frame) { platform.display.render(frame); });
  auto game = makeGame(platform, options);
  GameInspector inspector(*game);
  host->setInspector(&inspector);
  const int status = runProgram(*game);
  if (!host->error().empty()) {
    std::fprintf(stderr, "subpatrol: %s\n", host->error().c_str());
    return status == 0 ? 2 : status;
  }
  return status;
}

int runHeadless(const Options& options, const std::filesystem::path& data) {
  std::string error;
  auto script = loadKeyScript(options.keysFile, error);
  if (!script) {
    std::fprintf(stderr, "subpatrol: %s\n", error.c_str());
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
  const int status = runHeadlessGame(options, data, std::move(*script), audioLog);
  if (audioLog && !closeAudioLog(audioLog, options.audioLogFile)) return 2;
  return status;
}

int runDesktop([[maybe_unused]] const Options& options, [[maybe_unused]] const std::filesystem::path& data) {
#ifdef SUBPATROL_HAVE_DESKTOP
  std::unique_ptr<DesktopHost> host;
  try {
    DesktopOptions desktop;
    desktop.fullscreen = options.fullscreen;
    host = std::make_unique<DesktopHost>(desktop);
  } catch (const std::runtime_error& error) {
    std::fprintf(stderr, "subpatrol: %s\n", error.what());
    return 2;
  }
  Platform platform(*host, data);
  return runProgram(*makeGame(platform, options));
#else
  std::fprintf(stderr, "subpatrol: built without the desktop window; use --headless\n");
  return 2;
#endif
}

}  // namespace

int main(int argc, char** argv) {
  std::string error;
  const auto options = parseCommandLine({argv + 1, argv + argc}, error);
  if (!options) {
    std::fprintf(stderr, "subpatrol: %s\n%s", error.c_str(), kUsage);
    return 2;
  }
  const auto data = dataDirectory(*options, argv[0]);
  if (!data) return 2;
  return options->headless ? runHeadless(*options, *data) : runDesktop(*options, *data);
}
