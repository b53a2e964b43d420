#pragma once
// Where everything sits on the control-room panel. The panel draws itself from these
// positions and the instrument step stamps into the same places every pass.
#include <algorithm>
#include <array>

#include "platform/display.h"
#include "platform/rounding.h"

namespace subpatrol {

// A digit sprite stamped as part of a dial or gauge label (top-left corner).
struct DigitLabel {
  int digit;
  int x, y;
};

// The three dials: one row of centres, ellipses squashed to 0.9.
inline constexpr int kDialCentreY = 135;
inline constexpr int kDepthDialX = 36;
inline constexpr int kSpeedDialX = 103;
inline constexpr int kHeadingDialX = 170;
inline constexpr int kHubRadius = 4;
inline constexpr int kRimRadius = 32;
inline constexpr double kDialAspect = 0.9;

// Lamps are stamped 6 pixels up and left of their centres.
enum class Lamp { LowFuel, LowBattery, Charging, Damage, TubesReady };

constexpr PixelPos lampCorner(Lamp lamp) {
  switch (lamp) {
    case Lamp::LowFuel: return {283, 101};
    case Lamp::LowBattery: return {283, 117};
    case Lamp::Charging: return {283, 133};
    case Lamp::Damage: return {194, 181};
    case Lamp::TubesReady: return {213, 165};
  }
  return {0, 0};
}

// The DIESEL / ELEC / OFF label inside the power box.
inline constexpr PixelPos kPowerLabel{63, 183};

// The scope direction arrow inside its ring: the sideways arrows are one pixel wider.
inline constexpr PixelPos kScopeArrowAheadAstern{280, 184};
inline constexpr PixelPos kScopeArrowPortStarboard{279, 184};

// Oxygen gauge: the marker rides on the gauge's left edge, at row 113 when full.
inline constexpr int kFarOffPanel = 100000;
inline constexpr int kOxygenMarkerX = 300;
// Any oxygen a field can hold puts the marker off the panel well before the sum overflows.
inline int oxygenMarkerRow(float oxygen) {
  return 174 - std::clamp(roundHalfAway(0.043f * oxygen), -kFarOffPanel, kFarOffPanel);
}

// Tube i (1-4) shows its mark at (10 i + 244, 168) while loaded.
inline constexpr int tubeMarkX(int tube) { return 10 * tube + 244; }
inline constexpr int kTubeMarkY = 168;

// Text cells (row, column) of the numbers that are rewritten as they change.
struct TextCellPos {
  int row, column;
};
inline constexpr TextCellPos kFuelNumberCell{14, 32};
inline constexpr TextCellPos kBatteryNumberCell{16, 32};
inline constexpr TextCellPos kTorpedoNumberCell{22, 30};

// Every label digit, in the order the panel stamps them (all XOR).
inline constexpr std::array<DigitLabel, 28> kDialLabels{{
    {0, 35, 108},  {0, 102, 108}, {0, 169, 108},  // dial tops
    {2, 312, 107}, {1, 313, 113},                 // "O2" caption, top of oxygen scale
    {3, 5, 133},   {0, 10, 133},  {0, 14, 133},   // depth 300
    {1, 55, 133},  {0, 59, 133},  {0, 64, 133},   // depth 100
    {1, 73, 133},  {5, 76, 133},                  // speed 15
    {5, 129, 133},                                // speed 5
    {2, 140, 133}, {7, 144, 133}, {0, 150, 133},  // heading 270
    {9, 191, 133}, {0, 197, 133},                 // heading 90
    {0, 313, 173},                                // bottom of oxygen scale
    {2, 30, 158},  {0, 35, 158},  {0, 40, 158},   // depth 200
    {1, 100, 158}, {0, 104, 158},                 // speed 10
    {1, 164, 158}, {8, 167, 158}, {0, 173, 158},  // heading 180
}};
inline constexpr std::array<DigitLabel, 4> kTubeNumbers{{
    {1, 256, 169},
    {2, 266, 169},
    {3, 275, 169},
    {4, 284, 169},
}};

// The label digits each needle sweeps across; they are restamped after the needle is
// erased, since the erasing line also wipes their pixels.
inline constexpr std::array<DigitLabel, 1> kSpeedNeedleCrossings{{{5, 76, 133}}};
inline constexpr std::array<DigitLabel, 4> kDepthNeedleCrossings{{
    {0, 10, 133},
    {0, 14, 133},
    {1, 55, 133},
    {0, 59, 133},
}};
inline constexpr std::array<DigitLabel, 3> kHeadingNeedleCrossings{{
    {7, 144, 133},
    {0, 150, 133},
    {9, 191, 133},
}};

}  // namespace subpatrol
