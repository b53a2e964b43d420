/*
 * Checks how chooseDataDirectory picks the folder that holds the scenario files. An explicit
 * directory is taken as given, or refused with a message in error_. A current directory holding
 * MAP is used as it is. Otherwise the shipped files go into the personal directory. Every test
 * builds its folders under a fresh temporary root.
 */
#include "data_directory.h"

#include <gtest/gtest.h>

#include <fstream>

#include "test_support.h"

namespace subpatrol {
namespace {

namespace fs = std::filesystem;

class DataDirectoryTest : public ::testing::Test {
 protected:
  DataDirectoryTest() {
    // Only current and shipped are made here, so a test can check whether choosing creates
    // personal.
    for (const auto* dir : {&where_.current, &where_.shipped}) fs::create_directories(*dir);
  }
  static void write(const fs::path& file, const std::string& text) { std::ofstream(file) << text; }
  static std::string read(const fs::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  std::optional<fs::path> choose(const std::string& explicitDirectory = "") {
    // Cleared first, so each check sees only the message of the latest call.
    error_.clear();
    return chooseDataDirectory(explicitDirectory, where_, error_);
  }
  testing::TempDirectory root_;
  // Declared after root_, so root_ already exists when these paths are built from it.
  DataLocations where_{root_.path() / "cwd", root_.path() / "shipped", root_.path() / "home" / "subpatrol"};
  std::string error_;
};

TEST_F(DataDirectoryTest, AnExplicitDirectoryWins) {
  write(where_.current / "MAP", "cwd");
  EXPECT_EQ(choose(where_.shipped.string()), where_.shipped);
  EXPECT_FALSE(choose((root_.path() / "nowhere").string()));
  EXPECT_NE(error_.find("nowhere"), std::string::npos);
}

TEST_F(DataDirectoryTest, ACurrentDirectoryWithTheScenarioIsUsedAsItIs) {
  write(where_.current / "MAP", "cwd");
  write(where_.shipped / "MAP", "shipped");
  EXPECT_EQ(choose(), where_.current);
  // The current directory was enough, so the personal folder must not be made along the way.
  EXPECT_FALSE(fs::exists(where_.personal));
}

TEST_F(DataDirectoryTest, ThePersonalDirectoryKeepsItsLogAcrossUpdates) {
  write(where_.shipped / "MAP", "first sea");
  write(where_.shipped / "LOG1", "fresh register");
  EXPECT_EQ(choose(), where_.personal);
  EXPECT_EQ(read(where_.personal / "LOG1"), "fresh register");

  // The second call follows a changed log and a rebuilt shipped MAP: MAP is refreshed from shipped
  // while the player's LOG1 stays.
  write(where_.personal / "LOG1", "a career of sinkings");
  write(where_.shipped / "MAP", "a rebuilt sea");
  EXPECT_EQ(choose(), where_.personal);
  EXPECT_EQ(read(where_.personal / "MAP"), "a rebuilt sea");
  EXPECT_EQ(read(where_.personal / "LOG1"), "a career of sinkings");
}

TEST_F(DataDirectoryTest, WithoutShippedFilesAPreparedPersonalDirectoryServes) {
  EXPECT_FALSE(choose());
  EXPECT_NE(error_.find("--data"), std::string::npos);
  // With nothing shipped, a personal folder prepared by hand with its own MAP is accepted.
  fs::create_directories(where_.personal);
  write(where_.personal / "MAP", "kept");
  EXPECT_EQ(choose(), where_.personal);
}

}  // namespace
}  // namespace subpatrol
