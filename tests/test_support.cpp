/*
 * Implements the shared test helpers. Temporary directories get a unique name for each process and
 * each object. A player host delivers timed keys while the game sleeps. The test platform wires
 * display rendering and a shot writer into the headless host. Other helpers run the real program
 * under a timeout and compare pictures with golden files, or rewrite those files on request.
 */
#include "test_support.h"

#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <atomic>
#include <cstdlib>

#include <cmath>
#include <fstream>
#include <iterator>

#include "headless/png_file.h"

namespace subpatrol::testing {

TempDirectory::TempDirectory() {
  // The counter is shared by all instances and combined with the process id, so directories stay
  // apart both within one test binary and between binaries running side by side.
  static std::atomic<int> counter{0};
  path_ = std::filesystem::temp_directory_path() /
          ("subpatrol-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  // Anything already at the path is removed first, so the directory always starts empty.
  std::filesystem::remove_all(path_);
  std::filesystem::create_directories(path_);
}

TempDirectory::~TempDirectory() {
  // This overload reports failure through the error code instead of throwing, so a failed removal
  // cannot throw out of the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

namespace {
WallTime testStart() {
  WallTime t;
  t.year = 1943;
  t.month = 6;
  t.day = 15;
  t.hour = 12;
  return t;
}
}  // namespace

// The sleep ends early when the player types.
void PlayerHost::sleepUntil(double time) {
  // With no key due by `time`, this is an ordinary sleep. Otherwise it sleeps only until the key's
  // time, not at all if that time has passed, then types one key and returns early. For example,
  // with a key at 2 and a sleep until 5 starting at 1, it sleeps to 2 and types the key.
  if (typing_.empty() || typing_.front().time > time) return HeadlessHost::sleepUntil(time);
  HeadlessHost::sleepUntil(std::max(now(), typing_.front().time));
  type(typing_.front().key);
  typing_.pop_front();
}

TestPlatform::TestPlatform(std::vector<ScriptCommand> script)
    : host(std::move(script), testStart(), nullptr, false), platform(host, data.path()) {
  // Each frame the host asks for is drawn from the platform's display as it is at that moment.
  host.setFrameSource([this](Frame& frame) { platform.display.render(frame); });
  host.setShotWriter(writeFramePng);
}

void TestPlatform::type(const std::string& text) {
  for (const char c : text) host.type(KeyPress{c, 0});
}

void TestPlatform::press(std::uint8_t scanCode) { host.type(KeyPress{0, scanCode}); }

ProgramRun runSubpatrol(const std::filesystem::path& directory, const std::string& arguments) {
  const auto errors = directory / "stderr.txt";
  // The command runs inside `directory` with XDG_DATA_HOME pointing to its xdg subdirectory.
  // Standard output is thrown away and standard error is kept in stderr.txt.
  const std::string command = "cd '" + directory.string() + "' && XDG_DATA_HOME=xdg timeout 60 '" +
                              SUBPATROL_PROGRAM "' " + arguments + " >/dev/null 2>'" + errors.string() + "'";
  const int result = std::system(command.c_str());
  ProgramRun run;
  // status stays -1 when system itself fails or the shell did not exit normally.
  if (result != -1 && WIFEXITED(result)) run.status = WEXITSTATUS(result);
  std::ifstream in(errors);
  run.errors.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return run;
}

std::string fileText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

double stateNumber(const std::string& json, const std::string& name) {
  const std::size_t at = json.find("\"" + name + "\": ");
  if (at == std::string::npos) return std::nan("");
  // The number starts four characters past the name: its opening quote, closing quote, colon and
  // space. strtod then reads as much of a number as it finds.
  return std::strtod(json.c_str() + at + name.size() + 4, nullptr);
}

void copyShippedData(const std::filesystem::path& directory) {
  std::filesystem::copy(SUBPATROL_SHIPPED_DATA, directory);
}

namespace {

std::string compareImages(const RgbImage& picture, const std::string& name) {
  const auto path = std::filesystem::path(SUBPATROL_FIXTURES) / "golden" / (name + ".png");
  const char* update = std::getenv("SUBPATROL_UPDATE_GOLDEN");
  // Only the exact value "1" switches to writing; any other value compares.
  if (update && std::string(update) == "1") {
    std::filesystem::create_directories(path.parent_path());
    return writePng(path, picture) ? "" : "cannot write " + path.string();
  }
  const auto golden = readPng(path);
  if (!golden) return "no golden picture " + path.string() + " (run with SUBPATROL_UPDATE_GOLDEN=1)";
  if (golden->width != picture.width || golden->height != picture.height) return "size differs";
  // Both pictures have the same size by now, so a single index walks both. The width turns the
  // index into a column and row: with width 320, index 650 is (10, 2).
  for (std::size_t i = 0; i < picture.pixels.size(); ++i) {
    if (golden->pixels[i] != picture.pixels[i]) {
      const auto width = static_cast<std::size_t>(picture.width);
      return "first difference at (" + std::to_string(i % width) + ", " + std::to_string(i / width) + ")";
    }
  }
  return "";
}

}  // namespace

std::string compareWithGolden(const Display& display, const std::string& name) {
  auto frame = std::make_unique<Frame>();
  display.render(*frame);
  return compareImages(imageOfFrame(*frame), name);
}

std::string compareWithGolden(const std::filesystem::path& picture, const std::string& name) {
  const auto image = readPng(picture);
  if (!image) return "cannot read " + picture.string();
  return compareImages(*image, name);
}

}  // namespace subpatrol::testing
