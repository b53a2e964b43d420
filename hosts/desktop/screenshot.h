#pragma once
// Screenshots: the game's picture at the 4:3 shape it had on its monitor, as a PNG file
// named by the date and time it was taken.
#include <filesystem>
#include <optional>
#include <string>

#include "headless/png_file.h"
#include "platform/host.h"

namespace subpatrol {

// Each game pixel becomes a block this size: 1600 x 1200, exactly 4:3 with even pixels.
inline constexpr int kShotBlockWidth = 5;
inline constexpr int kShotBlockHeight = 6;

// The player's pictures folder (XDG_PICTURES_DIR, as the desktop's user-dirs.dirs names
// it, else ~/Pictures) when it exists; otherwise `gameDirectory`.
std::filesystem::path screenshotFolder(const std::filesystem::path& gameDirectory);

RgbImage screenshotImage(const Frame& frame);

// Saves the picture as subpatrol-YYYY-MM-DD-HH-MM-SS.png in `folder` (made if need be),
// with "-2", "-3" ... added for more shots within the same second. The file's path, or
// nothing with `error` set.
std::optional<std::filesystem::path> saveScreenshot(const Frame& frame, const std::filesystem::path& folder,
                                                    const WallTime& when, std::string& error);

}  // namespace subpatrol
