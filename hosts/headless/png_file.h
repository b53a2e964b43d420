#pragma once
// Pictures as PNG files: 8-bit RGB, written and read back by the headless host, the
// drawing-script viewer and the tests.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/host.h"

namespace subpatrol {

struct RgbImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;  // 0xRRGGBB, row by row
};

RgbImage imageOfFrame(const Frame& frame);

// False when the file cannot be written.
bool writePng(const std::filesystem::path& path, const RgbImage& image);
// A frame as the headless host's shots save it: 320 x 200, one pixel per game pixel.
bool writeFramePng(const std::string& path, const Frame& frame);

// The picture in a PNG file written by writePng (8-bit RGB, not interlaced), or nothing.
std::optional<RgbImage> readPng(const std::filesystem::path& path);
// The same from the bytes of such a file.
std::optional<RgbImage> decodePng(std::span<const std::uint8_t> file);

}  // namespace subpatrol
