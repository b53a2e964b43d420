// Every game of the library of recorded games (tests/replays) played again, pass by pass
// against its trace: the first pass that differs fails the test, naming its fields.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "test_support.h"

namespace subpatrol {
namespace {

namespace fs = std::filesystem;

TEST(ReplayLibrary, EveryRecordedGamePlaysAgainAsItWasRecorded) {
  const fs::path library = fs::path(SUBPATROL_SOURCE) / "tests" / "replays";
  int games = 0;
  for (const auto& entry : fs::directory_iterator(library)) {
    if (entry.path().extension() != ".rec") continue;
    ++games;
    const std::string name = entry.path().filename().string();
    SCOPED_TRACE(name);
    testing::TempDirectory run;
    fs::copy_file(entry.path(), run.path() / name);
    const std::string unzip = "gzip -dc '" + entry.path().string() + ".trace.gz' > '" +
                              (run.path() / (name + ".trace")).string() + "'";
    ASSERT_EQ(std::system(unzip.c_str()), 0);
    const auto replayed =
        testing::runSubpatrol(run.path(), "--headless --data '" SUBPATROL_SHIPPED_DATA "' --replay " + name);
    EXPECT_EQ(replayed.status, 0) << replayed.errors;
  }
  EXPECT_GT(games, 0) << "no recorded games in " << library;
}

}  // namespace
}  // namespace subpatrol
