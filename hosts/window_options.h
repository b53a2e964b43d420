#pragma once
// What the player may choose about the window: plain values, shared by the command line,
// the settings file and the desktop host.

namespace subpatrol {

struct WindowSize {
  int width = 0;
  int height = 0;
  bool operator==(const WindowSize&) const = default;
};

// The smallest window: room for the picture at twice its size, 640 x 400.
inline constexpr WindowSize kSmallestWindow{640, 400};

// How the 320 x 200 picture is brought to the window's size.
enum class ScaleMode {
  kSharp,    // the largest whole factor, then smoothly to the 4:3 size: even, crisp pixels
  kNearest,  // straight to the 4:3 size, each pixel repeated 3 or 4 times, say, unevenly
  kWhole,    // exact whole multiples only, bars around
};

struct Scaling {
  ScaleMode mode = ScaleMode::kSharp;
  int factor = 0;  // the whole multiple, for kWhole
  bool operator==(const Scaling&) const = default;
};

inline constexpr int kLargestScaleFactor = 16;
inline constexpr int kDefaultVolume = 80;

}  // namespace subpatrol
