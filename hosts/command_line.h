#pragma once
// The options of the subpatrol program. The options of the game and of the window may
// also stand in the settings file (hosts/settings.h); the command line wins.
#include <optional>
#include <string>
#include <vector>

#include "platform/host.h"
#include "window_options.h"

namespace subpatrol {

struct Options {
  bool headless = false;
  bool help = false;
  bool version = false;
  std::string keysFile;
  std::string audioLogFile;
  std::string recordFile;                // record the game played into this file (and FILE.trace)
  std::string replayFile;                // play this recording again instead
  std::string traceFile;                 // a line for every pass
  std::string dataDirectory;             // empty: chosen as hosts/data_directory.h says
  std::optional<double> stepsPerSecond;  // the pace of the world; the game's default when not set
  int ordersNumber = 0;  // the orders every visit to the radio room receives; 0: drawn at random
  // The code of the ocean chart's hidden entry; the game's own when not set.
  std::optional<std::string> accessCode;
  std::optional<WallTime> clock;  // only the time fields are used
  std::optional<WallTime> date;   // only the date fields are used

  // The window's; nothing set means the remembered or default choice.
  std::optional<bool> fullscreen;
  std::optional<WindowSize> windowSize;
  std::optional<Scaling> scaling;
  std::optional<bool> capsLock;    // letters typed as with Caps Lock on
  std::optional<bool> confirmEnd;  // ask before Esc ends the patrol
  std::optional<int> volume;       // 0-100
};

// Parses argv over `options` (the settings file's, or the defaults); on a bad option
// returns nothing and sets `error`.
std::optional<Options> parseCommandLine(const std::vector<std::string>& arguments, std::string& error,
                                        Options options = {});

// The wall clock at the start of a headless run: --clock and --date over 00:00:00 on
// 01-01-1943.
WallTime headlessStartTime(const Options& options);

// Sets one setting, `name` as on the command line without its dashes ("pace", "volume",
// "fullscreen" with on or off). False, with `error` set, for a name that is no setting or a
// bad value; `options` is then unchanged.
bool applySetting(Options& options, const std::string& name, const std::string& value, std::string& error);

// What --help prints: the options, where the settings live, and the key card.
std::string helpText();
// What --version prints.
std::string versionText();
// The short hint printed after a bad command line.
extern const char* const kUsage;

}  // namespace subpatrol
