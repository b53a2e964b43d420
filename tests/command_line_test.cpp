#include "command_line.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/clock.h"

namespace subpatrol {
namespace {

std::vector<std::string> words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> result;
  for (std::string word; in >> word;) result.push_back(word);
  return result;
}

// The options that differ from the defaults, as text.
std::string describe(const Options& options) {
  std::string text;
  if (options.headless) text += " headless";
  if (options.fullscreen) text += " fullscreen";
  if (!options.keysFile.empty()) text += " keys=" + options.keysFile;
  if (!options.audioLogFile.empty()) text += " audio=" + options.audioLogFile;
  if (!options.dataDirectory.empty()) text += " data=" + options.dataDirectory;
  if (options.clock) text += " clock=" + formatClock(*options.clock);
  if (options.date) text += " date=" + formatDate(*options.date);
  return text;
}

struct GoodLine {
  const char* arguments;
  const char* options;
};

TEST(CommandLine, AcceptsEveryOptionWithAGoodValue) {
  const GoodLine cases[] = {
      {"", ""},
      {"--headless", " headless"},
      {"--fullscreen --data d", " fullscreen data=d"},
      {"--headless --keys k.txt --clock 23:59:59 --date 02-29-1944 --data d --audio-log a.log",
       " headless keys=k.txt audio=a.log data=d clock=23:59:59 date=02-29-1944"},
      {"--data d --keys k.txt --headless", " headless keys=k.txt data=d"},
      {"--headless --clock 00:00:00 --date 12-31-1999", " headless clock=00:00:00 date=12-31-1999"},
      {"--headless --date 02-29-2000 --date 01-01-1943", " headless date=01-01-1943"},
  };
  for (const auto& c : cases) {
    std::string error;
    const auto options = parseCommandLine(words(c.arguments), error);
    ASSERT_TRUE(options) << c.arguments << ": " << error;
    EXPECT_EQ(describe(*options), c.options) << c.arguments;
  }
}

struct BadLine {
  const char* arguments;
  const char* error;
};

TEST(CommandLine, RejectsBadValuesAndUnknownOptions) {
  const BadLine cases[] = {
      {"--headless --clock 25:00:00", "--clock wants HH:MM:SS, not 25:00:00"},
      {"--headless --clock 24:00:00", "--clock wants HH:MM:SS, not 24:00:00"},
      {"--headless --clock 12:60:00", "--clock wants HH:MM:SS, not 12:60:00"},
      {"--headless --clock 12:00:60", "--clock wants HH:MM:SS, not 12:00:60"},
      {"--headless --clock 1:00:00", "--clock wants HH:MM:SS, not 1:00:00"},
      {"--headless --clock 12:00", "--clock wants HH:MM:SS, not 12:00"},
      {"--headless --clock 12-00-00", "--clock wants HH:MM:SS, not 12-00-00"},
      {"--headless --clock 12:00:00x", "--clock wants HH:MM:SS, not 12:00:00x"},
      {"--headless --date 02-30-1943", "--date wants MM-DD-YYYY, not 02-30-1943"},
      {"--headless --date 13-01-1943", "--date wants MM-DD-YYYY, not 13-01-1943"},
      {"--headless --date 00-10-1943", "--date wants MM-DD-YYYY, not 00-10-1943"},
      {"--headless --date 02-29-1943", "--date wants MM-DD-YYYY, not 02-29-1943"},
      {"--headless --date 02-29-1900", "--date wants MM-DD-YYYY, not 02-29-1900"},
      {"--headless --date 04-31-1943", "--date wants MM-DD-YYYY, not 04-31-1943"},
      {"--headless --date 01-00-1943", "--date wants MM-DD-YYYY, not 01-00-1943"},
      {"--headless --date 1-01-1943", "--date wants MM-DD-YYYY, not 1-01-1943"},
      {"--headless --date 1943-01-01", "--date wants MM-DD-YYYY, not 1943-01-01"},
      {"--headless --keys", "--keys needs a value"},
      {"--headless --clock", "--clock needs a value"},
      {"--headless --keys --audio-log a.log", "--keys needs a value"},
      {"--headless --verbose", "unknown option --verbose"},
      {"--headless --speed 3", "unknown option --speed"},
      {"--headless stray", "unknown argument stray"},
      {"stray --headless", "unknown argument stray"},
      {"--keys k.txt", "--keys, --clock, --date and --audio-log go with --headless"},
      {"--clock 12:00:00", "--keys, --clock, --date and --audio-log go with --headless"},
      {"--date 01-01-1943", "--keys, --clock, --date and --audio-log go with --headless"},
      {"--audio-log a.log", "--keys, --clock, --date and --audio-log go with --headless"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(parseCommandLine(words(c.arguments), error)) << c.arguments;
    EXPECT_EQ(error, c.error) << c.arguments;
  }
}

}  // namespace
}  // namespace subpatrol
