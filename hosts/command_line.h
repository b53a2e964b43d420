#pragma once
// The options of the subpatrol program.
#include <optional>
#include <string>
#include <vector>

#include "platform/host.h"

namespace subpatrol {

struct Options {
  bool headless = false;
  bool fullscreen = false;
  std::string keysFile;
  std::string audioLogFile;
  std::string dataDirectory;  // empty: chosen as hosts/data_directory.h says
  std::optional<double> stepsPerSecond;  // the pace of the world; the game's default when not set
  int ordersNumber = 0;  // the orders every visit to the radio room receives; 0: drawn at random
  // The code of the ocean chart's hidden entry; the game's own when not set.
  std::optional<std::string> accessCode;
  std::optional<WallTime> clock;  // only the time fields are used
  std::optional<WallTime> date;   // only the date fields are used
};

// Parses argv; on a bad option returns nothing and sets `error`.
std::optional<Options> parseCommandLine(const std::vector<std::string>& arguments, std::string& error);

// "HH:MM:SS" and "MM-DD-YYYY" as the game prints them.
std::optional<WallTime> parseClock(const std::string& text);
std::optional<WallTime> parseDate(const std::string& text);

extern const char* const kUsage;

}  // namespace subpatrol
