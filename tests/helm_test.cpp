/*
 * Tests the helm's keys on the control-room fixture: function keys for speed orders and the
 * periscope, cursor keys for diving and the rudder, and the capital letters D, E, F, P, A and S,
 * which go through helmLetterKey. Each case builds a new Helm, sets GameState fields, presses one
 * key, and checks the state, the tones the host recorded and, for the power label, the pixels on
 * the display. Function and cursor keys reach the helm through the key events bound in the Helm
 * constructor.
 */
#include "control_room/helm.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "control_room_fixture.h"

namespace subpatrol {
namespace {

using testing::ControlRoomFixture;
using testing::Tone;

// Assumes the function keys' scan codes are consecutive from F1, so fKey(10) is scan::kF1 + 9.
constexpr std::uint8_t fKey(int n) { return static_cast<std::uint8_t>(scan::kF1 + n - 1); }

// The control room with the helm's key events bound.
struct Helm : ControlRoomFixture {
  // Key events must be enabled before binding, so that pressEvent reaches the helm's handlers.
  Helm() {
    enableKeyEvents();
    bindKeyEvents(game);
  }
  // A reference into the fixture's own game, so cases can set state directly before a key press.
  GameState& s = game.state;
};

struct SpeedOrderCase {
  int fKey;
  float propulsion;
  float tubesReady;
  float engineRoomDamaged;
  float ordered;
};

// The cases show base orders of F1 10, F3 8, F5 6, F7 3, F9 0 and F10 −1. A ready tube takes 1 off
// a forward base but leaves F10 alone, a damaged engine room (compartment 5) halves the result,
// and propulsion multiplies it. For example, F3 on diesel with a tube ready gives (8 − 1) × 2 =
// 14.
TEST(SpeedOrders, BaseLessTubesTimesEnginePowerTimesPropulsion) {
  const SpeedOrderCase cases[] = {
      {1, 1, 0, 0, 10},  {1, 2, 0, 0, 20},  {3, 1, 0, 0, 8},   {3, 2, 1, 0, 14},
      {5, 1, 1, 0, 5},   {5, 2, 0, 0, 12},  {7, 1, 0, 0, 3},   {7, 2, 1, 0, 4},
      {1, 2, 1, 1, 9},   {7, 1, 1, 1, 1},   {1, 0, 0, 0, 0},   {9, 2, 0, 0, 0},
      {10, 1, 0, 0, -1}, {10, 2, 1, 0, -2}, {10, 2, 0, 1, -1}, {10, 0, 0, 0, 0},
  };
  for (const SpeedOrderCase& c : cases) {
    Helm helm;
    helm.s.propulsion = c.propulsion;
    helm.s.tubesReady = c.tubesReady;
    helm.s.compartmentDamaged[5] = c.engineRoomDamaged;
    // Starts the order at 16, a value no case expects, so a press that changed nothing would show.
    helm.s.orderedSpeed = 16;
    helm.pressEvent(fKey(c.fKey));
    EXPECT_EQ(helm.s.orderedSpeed, c.ordered) << "F" << c.fKey << " propulsion " << c.propulsion << " tubes "
                                              << c.tubesReady << " engine room " << c.engineRoomDamaged;
    EXPECT_TRUE(helm.host.tones.empty()) << "F" << c.fKey;
  }
}

struct CursorCase {
  std::uint8_t scanCode;
  float depth;
  float diveRate, rudder;
};

// Up sets a dive rate of −1 only below the surface, Down sets +1, and Left and Right set the
// rudder to ±0.005; each press leaves the other field at 0.
TEST(CursorKeys, ChangeOnlyTheirOwnField) {
  const CursorCase cases[] = {
      {scan::kUp, 10, -1, 0}, {scan::kUp, 0, 0, 0},  // no rising above the surface
      {scan::kDown, 0, 1, 0}, {scan::kLeft, 10, 0, 0.005f}, {scan::kRight, 10, 0, -0.005f},
  };
  for (const CursorCase& c : cases) {
    Helm helm;
    helm.s.depth = c.depth;
    helm.pressEvent(c.scanCode);
    EXPECT_EQ(helm.s.diveRate, c.diveRate) << "scan " << int{c.scanCode} << " depth " << c.depth;
    EXPECT_EQ(helm.s.rudder, c.rudder) << "scan " << int{c.scanCode};
  }
}

struct PeriscopeCase {
  int fKey;
  float depth;
  float raisedBefore;
  float raisedAfter;
  float horizonAfter;
  bool tone;
};

// Raising at depth 10 moves the horizon to row 79, while at depths 30 and 45 it moves it to row
// 83. Lowering moves it to 39 at depth 10, 79 at the surface and −5 at depth 30. Any change sounds
// 2500 Hz for 3; pressing at the wrong depth or in the wrong state does nothing at all.
TEST(PeriscopeKeys, RaiseAndLowerOnlyAtDepth45OrLess) {
  const PeriscopeCase cases[] = {
      {2, 10, -1, 1, 79, true},  // near the surface the view jumps up
      {2, 30, -1, 1, 83, true},  // deeper it comes out of the water, ending one step past 79
      {2, 45, -1, 1, 83, true}, {2, 46, -1, -1, 50, false},  // too deep: nothing, not even a tone
      {2, 10, 1, 1, 50, false},                              // already raised
      {4, 10, 1, -1, 39, true}, {4, 0, 1, -1, 79, true},    {4, 30, 1, -1, -5, true},
      {4, 46, 1, 1, 50, false}, {4, 10, -1, -1, 50, false},  // already lowered
  };
  for (const PeriscopeCase& c : cases) {
    Helm helm;
    helm.s.depth = c.depth;
    helm.s.periscopeRaised = c.raisedBefore;
    // Row 50 is the horizon's starting point; a case that expects 50 is one where nothing moved.
    helm.s.horizonRow = 50;
    helm.pressEvent(fKey(c.fKey));
    EXPECT_EQ(helm.s.periscopeRaised, c.raisedAfter) << "F" << c.fKey << " depth " << c.depth;
    EXPECT_EQ(helm.s.horizonRow, c.horizonAfter) << "F" << c.fKey << " depth " << c.depth;
    const std::vector<Tone> expected = c.tone ? std::vector<Tone>{{2500, 3}} : std::vector<Tone>{};
    EXPECT_EQ(helm.host.tones, expected) << "F" << c.fKey << " depth " << c.depth;
  }
}

struct EngineCase {
  std::string key;
  float propulsion, fuel, battery;
  float propulsionAfter, orderedAfter;
  bool tone;
};

// D switches to diesel (2) only when there is fuel and diesel is not already running, and E
// switches to the motor (1) only when there is charge in the battery and the motor is not already
// running. Each switch sounds 900 Hz for 3 and sets the order as the cases show: D gives 16, E
// gives 4 from a starting order of 8.
TEST(EngineLetters, SwitchPropulsionAndKeepTheOrderStep) {
  const EngineCase cases[] = {
      {"D", 1, 100, 500, 2, 16, true},
      {"D", 2, 100, 500, 2, 8, false},  // already on diesel: no tone, order unchanged
      {"D", 1, 0, 500, 1, 8, false},    // no fuel
      {"D", 0, 100, 500, 2, 16, true},
      {"E", 2, 100, 500, 1, 4, true},
      {"E", 2, 100, 0, 2, 8, false},  // empty battery: nothing at all
      {"E", 1, 100, 500, 1, 8, false},
      {"d", 1, 100, 500, 1, 8, false},  // only capitals are orders
      {"e", 2, 100, 500, 2, 8, false},
  };
  for (const EngineCase& c : cases) {
    Helm helm;
    helm.s.propulsion = c.propulsion;
    helm.s.fuel = c.fuel;
    helm.s.battery = c.battery;
    helm.s.orderedSpeed = 8;
    helmLetterKey(helm.game, c.key);
    EXPECT_EQ(helm.s.propulsion, c.propulsionAfter) << c.key << " on " << c.propulsion;
    EXPECT_EQ(helm.s.orderedSpeed, c.orderedAfter) << c.key << " on " << c.propulsion;
    const std::vector<Tone> expected = c.tone ? std::vector<Tone>{{900, 3}} : std::vector<Tone>{};
    EXPECT_EQ(helm.host.tones, expected) << c.key << " on " << c.propulsion;
  }
}

// DIESEL shows light letters on the dark box, ELEC dark letters on a light block.
TEST(EngineLetters, PowerLabelShowsTheNewPropulsion) {
  Helm helm;
  Display& display = helm.platform.display;
  const SpriteSet& sprites = helm.game.sprites;
  helm.s.propulsion = 1;
  helmLetterKey(helm.game, "D");
  EXPECT_EQ(display.captureSprite(63, 183, 111, 191).pixels, sprites.labelDiesel.pixels);
  helmLetterKey(helm.game, "E");
  // The ELEC label is shown inverted: 3 − p swaps colours 0 and 3, and 1 and 2, in each two-bit
  // pixel.
  std::vector<std::uint8_t> inverted = sprites.labelElec.pixels;
  for (std::uint8_t& p : inverted) p = static_cast<std::uint8_t>(3 - p);
  EXPECT_EQ(display.captureSprite(63, 183, 111, 191).pixels, inverted);
}

struct ScopeCase {
  std::string key;
  float bearing, side, upper1, lower1, upper2, lower2;
  int arrowX;
};

// Each letter sets a bearing (0, 1.571, 3.142 or 4.7124), a scope side of ±1 and two sector
// ranges, and clicks at 2500 Hz for 1. It also sets lastViewSignature to 10000, which differs from
// the 123 stored beforehand, so that the view is drawn again.
TEST(ScopeLetters, TurnTheWindowAndForceARedraw) {
  const ScopeCase cases[] = {
      {"F", 0, 1, 0.7854f, -0.1f, 6.3f, 5.4978f, 280},
      {"P", 1.571f, -1, 2.356f, 1.571f, 1.571f, 0.7854f, 279},
      {"A", 3.142f, 1, 3.927f, 3.1416f, 3.1416f, 2.356f, 280},
      {"S", 4.7124f, -1, 5.4978f, 4.7124f, 4.7124f, 3.927f, 279},
  };
  for (const ScopeCase& c : cases) {
    Helm helm;
    helm.s.lastViewSignature = 123;
    helmLetterKey(helm.game, c.key);
    EXPECT_EQ(helm.s.scopeBearing, c.bearing) << c.key;
    EXPECT_EQ(helm.s.scopeSide, c.side) << c.key;
    EXPECT_EQ(helm.s.sectorUpper1, c.upper1) << c.key;
    EXPECT_EQ(helm.s.sectorLower1, c.lower1) << c.key;
    EXPECT_EQ(helm.s.sectorUpper2, c.upper2) << c.key;
    EXPECT_EQ(helm.s.sectorLower2, c.lower2) << c.key;
    EXPECT_EQ(helm.s.lastViewSignature, 10000) << c.key;
    EXPECT_EQ(helm.host.tones, (std::vector<Tone>{{2500, 1}})) << c.key;
  }
}

// "F" while already looking ahead still clicks and forces the redraw.
TEST(ScopeLetters, SameDirectionAgainStillCounts) {
  Helm helm;
  helmLetterKey(helm.game, "F");
  helm.s.lastViewSignature = 7;
  helmLetterKey(helm.game, "F");
  EXPECT_EQ(helm.s.lastViewSignature, 10000);
  EXPECT_EQ(helm.host.tones.size(), 2u);
}

// Without sound the click is silent, but the turn of the window still happens.
TEST(ScopeLetters, SoundOffTurnsTheClickIntoSilence) {
  Helm helm;
  helm.s.soundOn = 0;
  helmLetterKey(helm.game, "S");
  EXPECT_TRUE(helm.host.tones.empty());
  EXPECT_EQ(helm.s.scopeBearing, 4.7124f);
}

}  // namespace
}  // namespace subpatrol
