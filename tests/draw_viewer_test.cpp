// subpatrol-draw run as its users run it: the exit status and the picture it leaves, and
// the silhouette sheet over files that are missing or are no files at all.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "log_file_support.h"
#include "test_support.h"

namespace subpatrol {
namespace {

namespace fs = std::filesystem;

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

struct SheetCase {
  const char* what;
  std::function<void(const fs::path&)> make;
  const char* message;  // the game's, after the file's name
};

// A pipe would block an ordinary open for ever: it is refused at once like a missing file.
TEST(DrawViewer, SheetOfFilesThatAreNoSilhouettesEndsWithAMessage) {
  const testing::TempDirectory directory;
  const SheetCase cases[] = {
      {"missing", [](const fs::path&) {}, "File not found"},
      {"a named pipe", [](const fs::path& p) { ::mkfifo(p.c_str(), 0644); }, "File not found"},
      {"a folder", [](const fs::path& p) { fs::create_directory(p); }, "File not found"},
      {"short", [](const fs::path& p) { testing::writeFileBytes(p, "NU6\r\nBR4\r\n"); }, "Input past end"},
  };
  for (const SheetCase& c : cases) {
    const fs::path top = directory.path() / "TOP9";
    fs::remove_all(top);
    c.make(top);
    const std::string command = "cd '" + directory.path().string() +
                                "' && timeout 20 '" SUBPATROL_DRAW_PROGRAM
                                "' --sheet --out sheet.png TOP9 2>stderr.txt";
    const int result = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(result)) << c.what;
    EXPECT_EQ(WEXITSTATUS(result), 1) << c.what;
    const std::string errors = testing::readFileBytes(directory.path() / "stderr.txt");
    EXPECT_NE(errors.find(std::string("TOP9: ") + c.message), std::string::npos) << c.what << ":\n" << errors;
    EXPECT_FALSE(fs::exists(directory.path() / "sheet.png")) << c.what;
  }
}

}  // namespace
}  // namespace subpatrol
