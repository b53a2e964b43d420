#include "test_support.h"

#include <atomic>
#include <cstdlib>
#include <unistd.h>

#include "headless/png_file.h"

namespace subpatrol::testing {

TempDirectory::TempDirectory() {
  static std::atomic<int> counter{0};
  path_ = std::filesystem::temp_directory_path() /
          ("subpatrol-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  std::filesystem::remove_all(path_);
  std::filesystem::create_directories(path_);
}

TempDirectory::~TempDirectory() {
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

TestPlatform::TestPlatform(std::vector<ScriptCommand> script)
    : host(std::move(script), testStart(), nullptr, false), platform(host, data.path()) {
  host.setFrameSource([this](Frame& frame) { platform.display.render(frame); });
}

void TestPlatform::type(const std::string& text) {
  for (const char c : text) host.type(KeyPress{c, 0});
}

void TestPlatform::press(std::uint8_t scanCode) { host.type(KeyPress{0, scanCode}); }

std::string compareWithGolden(const Display& display, const std::string& name) {
  auto frame = std::make_unique<Frame>();
  display.render(*frame);
  const RgbImage picture = imageOfFrame(*frame);
  const auto path = std::filesystem::path(SUBPATROL_FIXTURES) / "golden" / (name + ".png");
  const char* update = std::getenv("SUBPATROL_UPDATE_GOLDEN");
  if (update && std::string(update) == "1") {
    std::filesystem::create_directories(path.parent_path());
    return writePng(path, picture) ? "" : "cannot write " + path.string();
  }
  const auto golden = readPng(path);
  if (!golden) return "no golden picture " + path.string() + " (run with SUBPATROL_UPDATE_GOLDEN=1)";
  if (golden->width != picture.width || golden->height != picture.height) return "size differs";
  for (std::size_t i = 0; i < picture.pixels.size(); ++i) {
    if (golden->pixels[i] != picture.pixels[i]) {
      const auto x = i % static_cast<std::size_t>(picture.width), y = i / static_cast<std::size_t>(picture.width);
      return "first difference at (" + std::to_string(x) + ", " + std::to_string(y) + ")";
    }
  }
  return "";
}

}  // namespace subpatrol::testing
