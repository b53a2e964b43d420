// subpatrol: the game in a desktop window, or headless for tests and scripts.
#include <cstdio>
#include <fstream>
#include <memory>

#include "command_line.h"
#include "data_directory.h"
#include "game_inspector.h"
#include "headless/headless_host.h"
#include "platform/platform.h"
#include "program/program.h"
#ifdef SUBPATROL_HAVE_DESKTOP
#include "desktop/sdl_host.h"
#endif

using namespace subpatrol;

namespace {

std::unique_ptr<HeadlessHost> makeHeadlessHost(const Options& options, std::FILE* audioLog,
                                               std::string& error) {
  std::vector<ScriptCommand> script;
  if (!options.keysFile.empty()) {
    std::ifstream in(options.keysFile);
    if (!in) {
      error = "cannot read " + options.keysFile;
      return nullptr;
    }
    auto parsed = parseKeyScript(in, error);
    if (!parsed) {
      error = options.keysFile + " " + error;
      return nullptr;
    }
    script = std::move(*parsed);
  }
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

std::optional<std::filesystem::path> dataDirectory(const Options& options, const char* argv0) {
  std::string error;
  const DataLocations where{std::filesystem::current_path(), shippedDataDirectory(argv0),
                            personalDataDirectory()};
  auto directory = chooseDataDirectory(options.dataDirectory, where, error);
  if (!directory) std::fprintf(stderr, "subpatrol: %s\n", error.c_str());
  return directory;
}

int runHeadless(const Options& options, const std::filesystem::path& data) {
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> audioLog(nullptr, &std::fclose);
  if (!options.audioLogFile.empty()) {
    audioLog.reset(std::fopen(options.audioLogFile.c_str(), "w"));
    if (!audioLog) {
      std::fprintf(stderr, "subpatrol: cannot write %s\n", options.audioLogFile.c_str());
      return 2;
    }
  }
  std::string error;
  auto host = makeHeadlessHost(options, audioLog.get(), error);
  if (!host) {
    std::fprintf(stderr, "subpatrol: %s\n", error.c_str());
    return 2;
  }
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
