// subpatrol-draw run as its users run it: the exit status and the picture it leaves.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "test_support.h"

namespace subpatrol {
namespace {

int runViewer(const std::string& arguments) {
  const std::string command = "timeout 60 '" SUBPATROL_DRAW_PROGRAM "' " + arguments + " 2>/dev/null";
  const int result = std::system(command.c_str());
  return result != -1 && WIFEXITED(result) ? WEXITSTATUS(result) : -1;
}

TEST(DrawViewer, ExitStatusAndPicture) {
  const struct {
    const char* what;
    std::string arguments;  // the picture's path follows --out
    int status;
    bool picture;
  } cases[] = {
      {"a plain script", "S4R10D10", 0, true},
      {"a pen started at the lowest int", "--start 0,-2147483648 U5 R3", 0, true},
      {"a pen started at the highest int", "--start 2147483647,2147483647 E9 M0,0", 0, true},
      {"a start beyond an int", "--start 0,2147483648 U5", 2, false},
      {"an illegal command", "S4X3", 1, false},
  };
  for (const auto& c : cases) {
    testing::TempDirectory directory;
    const auto picture = directory.path() / "picture.png";
    EXPECT_EQ(runViewer("--out '" + picture.string() + "' " + c.arguments), c.status) << c.what;
    EXPECT_EQ(std::filesystem::exists(picture), c.picture) << c.what;
  }
}

}  // namespace
}  // namespace subpatrol
