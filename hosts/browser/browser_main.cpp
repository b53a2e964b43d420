// subpatrol in a web page. The page passes the options of its address as the command line
// (web/page.js says which); the scenario files come preloaded in /shipped, and the player's
// game directory, with the captain's log, is kept in the browser's storage.
#include <cstdio>
#include <memory>
#include <string>

#include "browser/browser_host.h"
#include "browser/page.h"
#include "browser/page_clock_and_keys.h"
#include "command_line.h"
#include "data_directory.h"
#include "platform/platform.h"
#include "program/program.h"

using namespace subpatrol;

namespace {

constexpr const char* kShippedDirectory = "/shipped";
constexpr const char* kSavedDirectory = "/patrol";

int run(const Options& options, const std::filesystem::path& data) {
  PageClockAndKeys input;
  BrowserHost host(input);
  Platform platform(host, data);
  auto game = std::make_unique<Game>(platform, options.stepsPerSecond.value_or(kDefaultStepsPerSecond));
  game->ordersNumber = options.ordersNumber;
  return runProgram(*game);
}

int start(int argc, char** argv) {
  std::string error;
  const auto options = parseCommandLine({argv + 1, argv + argc}, error);
  if (!options) {
    std::fprintf(stderr, "subpatrol: %s\n", error.c_str());
    return 2;
  }
  page_open_storage(kSavedDirectory);
  const DataLocations where{"/", kShippedDirectory, kSavedDirectory};
  const auto data = chooseDataDirectory("", where, error);
  if (!data) {
    std::fprintf(stderr, "subpatrol: %s\n", error.c_str());
    return 2;
  }
  return run(*options, *data);
}

}  // namespace

int main(int argc, char** argv) {
  const int status = start(argc, argv);
  page_program_ended(status);
  return status;
}
