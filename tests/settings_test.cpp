/*
 * Tests the settings code: readSettings turns "name = value" lines from a stream into Options and
 * collects warnings naming the file and line, readSettingsFile does the same for a path, and
 * writeSetting changes one setting in a file on disk. The stream tests go through readText, and
 * the file tests use a fixture whose settings path lies under directories that do not exist yet.
 */
#include "settings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>

#include "test_support.h"

namespace subpatrol {
namespace {

namespace fs = std::filesystem;

struct Read {
  Options options;
  std::vector<std::string> warnings;
};

// Names the stream "settings.ini", so every warning the stream tests expect starts with that name.
Read readText(const std::string& text) {
  std::istringstream in(text);
  Read read;
  readSettings(in, "settings.ini", read.options, read.warnings);
  return read;
}

TEST(Settings, ReadsEverySettingOfTheGameAndTheWindow) {
  // Mixes comments of both kinds, a section header, a blank line, padded and unpadded pairs and a
  // CRLF ending; none of these may draw a warning.
  const Read read = readText(
      "# my settings\n"
      "; another comment\n"
      "[subpatrol]\n"
      "\n"
      "data = /games/sub\n"
      "pace=12\n"
      "  orders   =  7  \n"
      "access-code = ABC\n"
      "fullscreen = on\n"
      "window-size = 1280x960\r\n"
      "scale = 4\n"
      "caps-lock = off\n"
      "confirm-end = off\n"
      "volume = 35\n");
  // The message is built only when the check fails, so front() is read only when a warning exists.
  EXPECT_TRUE(read.warnings.empty()) << read.warnings.front();
  const Options& o = read.options;
  EXPECT_EQ(o.dataDirectory, "/games/sub");
  EXPECT_EQ(o.stepsPerSecond, 12);
  EXPECT_EQ(o.ordersNumber, 7);
  EXPECT_EQ(o.accessCode, "ABC");
  EXPECT_EQ(o.fullscreen, true);
  EXPECT_EQ(o.windowSize, (WindowSize{1280, 960}));
  EXPECT_EQ(o.scaling, (Scaling{ScaleMode::kWhole, 4}));
  EXPECT_EQ(o.capsLock, false);
  EXPECT_EQ(o.confirmEnd, false);
  EXPECT_EQ(o.volume, 35);
}

// A line that cannot be used is named in a warning and leaves its setting at the default;
// the lines around it still count.
TEST(Settings, ABadLineWarnsAndKeepsTheDefault) {
  struct Case {
    const char* line;
    const char* warning;
  };
  const Case cases[] = {
      {"volume = 300",
       "settings.ini line 2: volume wants a number from 0 to 100, not 300; the default is used"},
      {"volume = ", "settings.ini line 2: volume wants a number from 0 to 100, not ; the default is used"},
      {"volume 30", "settings.ini line 2: not a \"name = value\" line; the default is used"},
      {"loudness = 30", "settings.ini line 2: loudness is not a setting; the default is used"},
      {"keys = script.txt", "settings.ini line 2: keys is not a setting; the default is used"},
      {"headless = on", "settings.ini line 2: headless is not a setting; the default is used"},
      {"window = on", "settings.ini line 2: window is not a setting; the default is used"},
      {"fullscreen = 1", "settings.ini line 2: fullscreen wants on or off, not 1; the default is used"},
      {"\x01\xff\xfe junk", "settings.ini line 2: not a \"name = value\" line; the default is used"},
  };
  for (const Case& c : cases) {
    const Read read = readText(std::string("pace = 9\n") + c.line + "\ncaps-lock = off\n");
    ASSERT_EQ(read.warnings.size(), 1u) << c.line;
    EXPECT_EQ(read.warnings[0], c.warning);
    // Volume and fullscreen test false while they hold their default.
    EXPECT_FALSE(read.options.volume) << c.line;
    EXPECT_FALSE(read.options.fullscreen) << c.line;
    // The good lines before and after the bad one still apply.
    EXPECT_EQ(read.options.stepsPerSecond, 9) << c.line;
    EXPECT_EQ(read.options.capsLock, false) << c.line;
  }
}

TEST(Settings, TheAccessCodeIsNeverRepeatedInAWarning) {
  // This value draws exactly one warning, and neither the warning nor the options keep any of it.
  const Read read = readText("access-code = SECRET WORD\n");
  ASSERT_EQ(read.warnings.size(), 1u);
  EXPECT_EQ(read.warnings[0].find("SECRET"), std::string::npos);
  EXPECT_FALSE(read.options.accessCode);
}

TEST(Settings, AJunkFileGivesAFewWarningsNotOneALine) {
  std::string junk;
  for (int i = 0; i < 1000; ++i) junk += "junk\n";
  const Read read = readText(junk);
  // 1000 bad lines give 10 warnings of their own plus one summary for the other 990.
  ASSERT_EQ(read.warnings.size(), 11u);
  EXPECT_EQ(read.warnings.back(), "settings.ini: 990 more lines skipped");
}

class SettingsFile : public ::testing::Test {
 protected:
  std::string text() const { return testing::fileText(file); }
  bool write(const std::string& name, const std::string& value) {
    error.clear();
    return writeSetting(file, name, value, error);
  }

  testing::TempDirectory directory;
  // Nothing along this path exists at the start, so the first write has to create the directories
  // too.
  fs::path file = directory.path() / "config" / "subpatrol" / "settings.ini";
  std::string error;
};

TEST_F(SettingsFile, AMissingFileHoldsNoSettingsAndIsMadeOnTheFirstChange) {
  Options options;
  std::vector<std::string> warnings;
  // A missing file is no fault and draws no warning.
  readSettingsFile(file, options, warnings);
  EXPECT_TRUE(warnings.empty());
  ASSERT_TRUE(write("volume", "60")) << error;
  EXPECT_EQ(text(), "volume = 60\n");
  struct stat status {};
  ASSERT_EQ(::stat(file.c_str(), &status), 0);
  // Only owner read and write are allowed, checked on the permission bits alone.
  EXPECT_EQ(status.st_mode & 0777, 0600u);  // it may hold the access code
}

TEST_F(SettingsFile, AChangeKeepsEveryOtherLineAsItWas) {
  fs::create_directories(file.parent_path());
  // Both volume lines change and take the "name = value" form, other lines stay as written, and a
  // setting the file lacks is added at the end.
  std::ofstream(file) << "# mine\nvolume=20\nnot a setting\nvolume = 30\nscale = nearest\n";
  ASSERT_TRUE(write("volume", "60")) << error;
  ASSERT_TRUE(write("fullscreen", "on")) << error;
  EXPECT_EQ(text(), "# mine\nvolume = 60\nnot a setting\nvolume = 60\nscale = nearest\nfullscreen = on\n");

  Options options;
  std::vector<std::string> warnings;
  readSettingsFile(file, options, warnings);
  EXPECT_EQ(options.volume, 60);
  EXPECT_EQ(options.fullscreen, true);
  EXPECT_EQ(warnings.size(), 1u);  // "not a setting" stays the player's to mend
}

TEST_F(SettingsFile, AFileThatCannotBeWrittenIsLeftAsItWas) {
  fs::create_directories(file.parent_path());
  std::ofstream(file) << "volume = 20\n";
  // A directory standing at the path of the new file makes the write fail before the old file is
  // touched.
  fs::create_directory(file.string() + ".new");  // in the way of the new file
  EXPECT_FALSE(write("volume", "60"));
  EXPECT_NE(error.find("cannot write"), std::string::npos);
  EXPECT_EQ(text(), "volume = 20\n");
}

TEST_F(SettingsFile, AFileThatCannotBeReadGivesAWarning) {
  // A directory at the file's path is reported as unreadable instead of being taken for a missing
  // file.
  fs::create_directories(file);  // a directory where the file should be
  Options options;
  std::vector<std::string> warnings;
  readSettingsFile(file, options, warnings);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("cannot read"), std::string::npos);
}

}  // namespace
}  // namespace subpatrol
