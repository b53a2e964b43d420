/*
 * Builds the saved screenshot in three steps: screenshotFolder picks where it goes,
 * screenshotImage enlarges the 320 x 200 frame by repeating each pixel into a 5 x 6 block, and
 * saveScreenshot makes the folder, finds a free file name and hands the image to writePng. The
 * folder lookup reads the environment and the desktop's user-dirs.dirs file, and falls back on the
 * game's directory. File names carry the wall time passed in, so shots within the same second are
 * told apart only by the take number.
 */
#include "desktop/screenshot.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <system_error>

namespace fs = std::filesystem;

namespace subpatrol {
namespace {

// An unset or empty HOME gives an empty path, and paths built on it, such as ".config" or
// "Pictures", are then relative to the current directory.
fs::path home() {
  const char* home = std::getenv("HOME");
  return home != nullptr && *home != '\0' ? fs::path(home) : fs::path();
}

// The pictures folder as user-dirs.dirs writes it: XDG_PICTURES_DIR="$HOME/Pictures".
std::optional<fs::path> picturesFromUserDirs() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  const fs::path configDirectory =
      config != nullptr && *config != '\0' ? fs::path(config) : home() / ".config";
  std::ifstream in(configDirectory / "user-dirs.dirs");
  const std::string key = "XDG_PICTURES_DIR=\"";
  for (std::string line; std::getline(in, line);) {
    // The prefix test comes first, so line.back() is only reached on a line at least as long as
    // the key, never on an empty one.
    if (line.rfind(key, 0) != 0 || line.back() != '"') continue;
    std::string value = line.substr(key.size(), line.size() - key.size() - 1);
    // An absolute path appended with / would replace home(), so the leading slash goes:
    // "$HOME/Pictures" gives "/Pictures", then "Pictures", then home()/"Pictures".
    if (value.rfind("$HOME", 0) == 0) return home() / fs::path(value.substr(5)).relative_path();
    return fs::path(value);
  }
  return std::nullopt;
}

// Take 1 has no suffix; take 3 of the same second gets "-3" before ".png".
std::string shotName(const WallTime& when, int take) {
  char name[64];
  std::snprintf(name, sizeof name, "subpatrol-%04d-%02d-%02d-%02d-%02d-%02d", when.year, when.month, when.day,
                when.hour, when.minute, when.second);
  std::string file = name;
  if (take > 1) file += '-' + std::to_string(take);
  return file + ".png";
}

}  // namespace

fs::path screenshotFolder(const fs::path& gameDirectory) {
  std::error_code failure;
  if (const char* pictures = std::getenv("XDG_PICTURES_DIR"); pictures != nullptr && *pictures != '\0') {
    if (fs::is_directory(pictures, failure)) return pictures;
  }
  // An empty entry in user-dirs.dirs yields an empty path, which the test below turns down.
  fs::path pictures = picturesFromUserDirs().value_or(home() / "Pictures");
  if (!pictures.empty() && fs::is_directory(pictures, failure)) return pictures;
  return gameDirectory;
}

RgbImage screenshotImage(const Frame& frame) {
  RgbImage image;
  image.width = Frame::kWidth * kShotBlockWidth;
  image.height = Frame::kHeight * kShotBlockHeight;
  image.pixels.resize(static_cast<std::size_t>(image.width) * image.height);
  for (int y = 0; y < image.height; ++y) {
    // The source row is y divided by the block height, so screen rows 6 to 11 all read frame row
    // 1.
    const auto row = static_cast<std::size_t>(y / kShotBlockHeight * Frame::kWidth);
    for (int x = 0; x < image.width; ++x) {
      image.pixels[static_cast<std::size_t>(y) * image.width + x] =
          frame.pixels[row + static_cast<std::size_t>(x / kShotBlockWidth)];
    }
  }
  return image;
}

std::optional<fs::path> saveScreenshot(const Frame& frame, const fs::path& folder, const WallTime& when,
                                       std::string& error) {
  std::error_code failure;
  fs::create_directories(folder, failure);
  fs::path file;
  // The empty path forces a first name; the loop then counts up until a name does not exist yet,
  // or exists() reports an error.
  for (int take = 1; file.empty() || fs::exists(file, failure); ++take) file = folder / shotName(when, take);
  if (!writePng(file, screenshotImage(frame))) {
    error = "cannot write " + file.string();
    return std::nullopt;
  }
  return file;
}

}  // namespace subpatrol
