#pragma once
// The game's picture on the page's canvas, and the pictures a key script keeps.
#include <array>
#include <cstdint>
#include <string>

#include "platform/host.h"

namespace subpatrol {

class PageCanvas {
 public:
  void show(const Frame& frame);
  // Keeps the picture under `name` for the page to offer at the end, and shows it.
  void keepShot(const std::string& name, const Frame& frame);

 private:
  const std::uint8_t* rgbaOf(const Frame& frame);

  // The frame as the canvas takes it: red, green, blue and alpha bytes.
  std::array<std::uint8_t, Frame::kWidth * Frame::kHeight * 4> rgba_{};
};

}  // namespace subpatrol
