/*
 * Tests the command-line parser. Each argument line is split into words by `words()` and passed to
 * `parseCommandLine`. An accepted line's `Options` are rendered by `describe()` into a compact
 * text that is compared with the expected text. A rejected line must return no options and set the
 * exact error message. Further tests check that settings given through `applySetting` sit under
 * the command line, that the help text names every option and contains the key card, that each
 * key-card page fits the text screen, and that the README carries the same card.
 */
#include "command_line.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "key_card.h"
#include "platform/clock.h"

namespace subpatrol {
namespace {

// Splits on runs of whitespace, so an empty line gives no arguments and no argument can hold a
// space, which none of the cases below needs.
std::vector<std::string> words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> result;
  for (std::string word; in >> word;) result.push_back(word);
  return result;
}

// The options that differ from the defaults, as text.
std::string describe(const Options& options) {
  // Each option that is set appends a leading space and one token, always in this fixed order
  // whatever the argument order. For example, "--data d --keys k.txt --headless" becomes "
  // headless keys=k.txt data=d". An all-default `Options` gives the empty string.
  std::string text;
  if (options.headless) text += " headless";
  // `fullscreen` is an optional bool: unset adds nothing, true adds " fullscreen", false adds "
  // window". So "--fullscreen --window" shows only " window", because the later flag replaces the
  // earlier one.
  if (options.fullscreen) text += *options.fullscreen ? " fullscreen" : " window";
  if (!options.keysFile.empty()) text += " keys=" + options.keysFile;
  if (!options.audioLogFile.empty()) text += " audio=" + options.audioLogFile;
  if (!options.dataDirectory.empty()) text += " data=" + options.dataDirectory;
  if (options.clock) text += " clock=" + formatClock(*options.clock);
  if (options.date) text += " date=" + formatDate(*options.date);
  if (options.windowSize) {
    text += " size=" + std::to_string(options.windowSize->width) + "x" +
            std::to_string(options.windowSize->height);
  }
  if (options.scaling) {
    // Indexed by the mode's enum value, so this array must list the modes in the same order as the
    // enumerators.
    const char* modes[] = {"sharp", "nearest", "whole"};
    text += std::string(" scale=") + modes[static_cast<int>(options.scaling->mode)];
    // A zero factor adds no digits, so "sharp" and "nearest" print bare, while "--scale 3" prints
    // "whole3".
    if (options.scaling->factor != 0) text += std::to_string(options.scaling->factor);
  }
  if (options.capsLock) text += *options.capsLock ? " caps" : " nocaps";
  if (options.confirmEnd) text += *options.confirmEnd ? " confirm" : " noconfirm";
  if (options.volume) text += " volume=" + std::to_string(*options.volume);
  if (options.help) text += " help";
  if (options.version) text += " version";
  return text;
}

struct GoodLine {
  const char* arguments;
  const char* options;
};

TEST(CommandLine, AcceptsEveryOptionWithAGoodValue) {
  // Repeated options keep the last value: the second `--date` replaces a valid leap day, and
  // "--scale nearest --scale 16" ends as whole16. Both 02-29-1944 and 02-29-2000 are accepted as
  // leap days.
  const GoodLine cases[] = {
      {"", ""},
      {"--headless", " headless"},
      {"--fullscreen --data d", " fullscreen data=d"},
      {"--headless --keys k.txt --clock 23:59:59 --date 02-29-1944 --data d --audio-log a.log",
       " headless keys=k.txt audio=a.log data=d clock=23:59:59 date=02-29-1944"},
      {"--data d --keys k.txt --headless", " headless keys=k.txt data=d"},
      {"--headless --clock 00:00:00 --date 12-31-1999", " headless clock=00:00:00 date=12-31-1999"},
      {"--headless --date 02-29-2000 --date 01-01-1943", " headless date=01-01-1943"},
      {"--fullscreen --window", " window"},
      {"--window-size 640x400 --scale 3", " size=640x400 scale=whole3"},
      {"--window-size 3840x2160 --scale sharp", " size=3840x2160 scale=sharp"},
      {"--scale nearest --scale 16", " scale=whole16"},
      {"--caps-lock off --confirm-end off --volume 0", " nocaps noconfirm volume=0"},
      {"--caps-lock on --confirm-end on --volume 100", " caps confirm volume=100"},
      {"--help --version", " help version"},
  };
  // `ASSERT_TRUE` stops at the first rejected line and prints the parser's error beside it. A
  // later mismatch of the rendered options only records the failure and goes on.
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
  // Every message quotes the whole rejected value. A trailing "x", a one-digit hour or month, and
  // a leading zero in "0800x600" are all refused. 02-29-1900 fails because 1900 is not a leap
  // year. In "--keys --audio-log a.log" the next option is not taken as the value of `--keys`.
  // "--fullscreen on" fails on "on" as a stray argument, since `--fullscreen` takes no value.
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
      {"--window-size 639x480", "--window-size wants WIDTHxHEIGHT of at least 640x400, not 639x480"},
      {"--window-size 800x399", "--window-size wants WIDTHxHEIGHT of at least 640x400, not 800x399"},
      {"--window-size 800", "--window-size wants WIDTHxHEIGHT of at least 640x400, not 800"},
      {"--window-size 0800x600", "--window-size wants WIDTHxHEIGHT of at least 640x400, not 0800x600"},
      {"--window-size 999999x600", "--window-size wants WIDTHxHEIGHT of at least 640x400, not 999999x600"},
      {"--window-size 800x600x2", "--window-size wants WIDTHxHEIGHT of at least 640x400, not 800x600x2"},
      {"--scale 0", "--scale wants sharp, nearest or a whole factor from 1 to 16, not 0"},
      {"--scale 17", "--scale wants sharp, nearest or a whole factor from 1 to 16, not 17"},
      {"--scale 2.5", "--scale wants sharp, nearest or a whole factor from 1 to 16, not 2.5"},
      {"--scale Sharp", "--scale wants sharp, nearest or a whole factor from 1 to 16, not Sharp"},
      {"--volume 101", "--volume wants a number from 0 to 100, not 101"},
      {"--volume -1", "--volume wants a number from 0 to 100, not -1"},
      {"--volume 50%", "--volume wants a number from 0 to 100, not 50%"},
      {"--caps-lock yes", "--caps-lock wants on or off, not yes"},
      {"--confirm-end", "--confirm-end needs a value"},
      {"--fullscreen on", "unknown argument on"},
  };
  for (const auto& c : cases) {
    std::string error;
    // The parser's result is tested as a bool: empty means the line was rejected, and then `error`
    // holds the message.
    EXPECT_FALSE(parseCommandLine(words(c.arguments), error)) << c.arguments;
    EXPECT_EQ(error, c.error) << c.arguments;
  }
}

// The settings file's options come first; the command line goes over them.
TEST(CommandLine, GoesOverTheSettings) {
  // Settings are applied first to a plain `Options`, which is then handed to the parser as its
  // starting point.
  Options settings;
  std::string error;
  ASSERT_TRUE(applySetting(settings, "volume", "30", error)) << error;
  ASSERT_TRUE(applySetting(settings, "fullscreen", "on", error)) << error;
  ASSERT_TRUE(applySetting(settings, "pace", "12", error)) << error;
  // The command line replaces volume 30 with 90 and fullscreen "on" with false via `--window`.
  // Pace 12, which the command line does not mention, survives as `stepsPerSecond`.
  const auto options = parseCommandLine(words("--volume 90 --window"), error, settings);
  ASSERT_TRUE(options) << error;
  EXPECT_EQ(options->volume, 90);
  EXPECT_EQ(options->fullscreen, false);
  EXPECT_EQ(options->stepsPerSecond, 12);
}

TEST(CommandLine, HelpNamesEveryOptionAndShowsTheKeyCard) {
  const std::string help = helpText();
  // Each name is searched with its placeholder. "--window " keeps its trailing space so that a
  // match inside "--window-size" does not count for it.
  for (const char* option :
       {"--help", "--version", "--data DIR", "--pace N", "--orders N", "--access-code CODE", "--fullscreen",
        "--window ", "--window-size WxH", "--scale MODE", "--caps-lock on|off", "--confirm-end on|off",
        "--volume N", "--headless", "--keys FILE", "--clock HH:MM:SS", "--date MM-DD-YYYY",
        "--audio-log FILE", "settings.ini"}) {
    EXPECT_NE(help.find(option), std::string::npos) << option;
  }
  EXPECT_NE(help.find(keyCardText()), std::string::npos);
  // `rfind` with position 0 only looks at the start, so this checks that the version text begins
  // with "subpatrol ".
  EXPECT_EQ(versionText().rfind("subpatrol ", 0), 0u);
}

TEST(KeyCard, EveryPageFitsTheGamesTextScreen) {
  for (const KeyCardPage& page : keyCardPages()) {
    // Both the line count of each page and the length of each line are held to the text screen's
    // limits.
    EXPECT_LE(page.size(), static_cast<std::size_t>(kKeyCardLines));
    for (const std::string_view line : page) {
      EXPECT_LE(line.size(), static_cast<std::size_t>(kKeyCardColumns)) << line;
    }
  }
}

// The README shows the same card, line for line, so that neither goes out of date alone.
TEST(KeyCard, TheReadmeShowsTheCard) {
  // If the README cannot be opened, `readme` stays empty and the search below fails the test.
  std::ifstream in(SUBPATROL_README);
  const std::string readme{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  EXPECT_NE(readme.find(keyCardText()), std::string::npos);
}

}  // namespace
}  // namespace subpatrol
