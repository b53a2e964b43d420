/*
 * Tests controlRoomStep, the control room's update for one pass, each time on a new fixture. It
 * covers the speed ramp, the heading wrap, needle redraws, engine cut-offs, the warning and
 * charging lamps, the air refill, damage and loss of the boat, and the waterline. Each case sets
 * GameState fields, runs one or more passes, and then checks the state, the host's recorded tones
 * and the display pixels where lamps, needles and labels are drawn. Keys typed on the host, such
 * as a speed order or the answer to the new-game question, are handled during the pass.
 */
#include "control_room/instrument_step.h"

#include <gtest/gtest.h>

#include <vector>

#include "control_room/dials.h"
#include "control_room/helm.h"
#include "control_room_fixture.h"
#include "platform/game_error.h"
#include "platform/rounding.h"
#include "screen_switches.h"

namespace subpatrol {
namespace {

using testing::ControlRoomFixture;
using testing::Tone;

struct Instruments : ControlRoomFixture {
  void pass() { controlRoomStep(game); }
  // Lamp centres: the lamp is lit when its centre shows the lamp colour.
  bool lit(int x, int y) const { return pixel(x, y) == 2; }
  GameState& s = game.state;
};

struct RampCase {
  float speed, ordered;
  std::vector<float> passes;
};

// From above the ramp may undershoot by up to 0.75 and climbs back by 0.25.
TEST(InstrumentStep, SpeedRampsTowardsTheOrder) {
  // Going down, speed falls by 1 and may pass the order; going up, it climbs by 0.25. From 10
  // towards 9.5 it gives 9, then 9.25 and 9.5, and then holds. From 0 towards −2 it falls 1 a
  // pass. After the passes, the needle is expected at the tip computed for the final speed.
  const RampCase cases[] = {
      {10, 9.5f, {9, 9.25f, 9.5f, 9.5f}},
      {0, -2, {-1, -2, -2}},
      {0, 0.75f, {0.25f, 0.5f, 0.75f, 0.75f}},
      {-2, 0, {-1.75f, -1.5f}},
  };
  for (const RampCase& c : cases) {
    Instruments room;
    room.s.speed = c.speed;
    room.s.orderedSpeed = c.ordered;
    for (const float expected : c.passes) {
      room.pass();
      EXPECT_EQ(room.s.speed, expected) << "from " << c.speed << " to " << c.ordered;
    }
    const Point tip = speedNeedleTip(room.s.speed);
    EXPECT_EQ(room.s.speedNeedleX, tip.x);
    EXPECT_EQ(room.s.speedNeedleY, tip.y);
  }
}

// Key events run between the stages: an order given during the pass already counts in
// the speed ramp of the same pass.
TEST(InstrumentStep, OrderGivenDuringThePassCountsInItsRamp) {
  Instruments room;
  room.enableKeyEvents();
  bindKeyEvents(room.game);
  // F1 is typed before the pass, and the pass handles it itself. The speed already rising from 0
  // to 0.25 shows that the order of 20 was in place before the ramp ran.
  room.host.type(KeyPress{0, scan::kF1});
  room.pass();
  EXPECT_EQ(room.s.orderedSpeed, 20);
  EXPECT_EQ(room.s.speed, 0.25f);
}

struct HeadingCase {
  float heading, turnRate, after;
};

// The wrap value is 6.28 and the overshoot is dropped.
TEST(InstrumentStep, HeadingWrapsAt628) {
  // 6.27 + 0.05 passes 6.28 and becomes 0, not 0.04, and 0.02 − 0.05 drops below 0 and becomes
  // 6.28. Exactly 6.28 with no turn stays 6.28.
  const HeadingCase cases[] = {
      {6.27f, 0.05f, 0},
      {0.02f, -0.05f, 6.28f},
      {1, 0.05f, 1.05f},
      {6.28f, 0, 6.28f},
  };
  for (const HeadingCase& c : cases) {
    Instruments room;
    room.s.heading = c.heading;
    room.s.turnRate = c.turnRate;
    room.pass();
    EXPECT_FLOAT_EQ(room.s.heading, c.after) << c.heading << " + " << c.turnRate;
  }
}

// While turning, headingRedrawCount counts passes and the needle stays put until the third pass.
// On that pass the count returns to 0, the needle jumps to the current heading's tip, and a pixel
// of colour 3 is drawn at that tip, rounded.
TEST(InstrumentStep, HeadingNeedleFollowsEveryThirdPassOfATurn) {
  Instruments room;
  room.s.turnRate = 0.05f;
  const Point start{room.s.headingNeedleX, room.s.headingNeedleY};
  room.pass();
  room.pass();
  EXPECT_EQ(room.s.headingNeedleX, start.x);
  EXPECT_EQ(room.s.headingRedrawCount, 2);
  room.pass();
  EXPECT_EQ(room.s.headingRedrawCount, 0);
  const Point tip = headingNeedleTip(room.s.heading);
  EXPECT_EQ(room.s.headingNeedleX, tip.x);
  EXPECT_EQ(room.s.headingNeedleY, tip.y);
  EXPECT_EQ(room.pixel(roundHalfAway(tip.x), roundHalfAway(tip.y)), 3);
}

struct CutOffCase {
  float propulsion, depth, fuel, battery;
  bool stops;
};

TEST(InstrumentStep, EnginesStopWhenTheyCannotRun) {
  // The diesel stops below depth 20 (21 stops, 20 runs) or with less than 1 fuel; the motor stops
  // with less than 1 in the battery. A stop sets propulsion and the order to 0 and first sounds
  // 900 Hz for 3.
  const CutOffCase cases[] = {
      {2, 21, 36040, 1000, true}, {2, 20, 36040, 1000, false}, {2, 0, 0.5f, 1000, true},
      {2, 0, 1, 1000, false},     {1, 0, 36040, 0.5f, true},   {1, 0, 36040, 1, false},
      {1, 30, 36040, 500, false},  // the motor runs at any depth
  };
  for (const CutOffCase& c : cases) {
    Instruments room;
    room.s.propulsion = c.propulsion;
    room.s.depth = c.depth;
    room.s.fuel = c.fuel;
    room.s.battery = c.battery;
    room.s.orderedSpeed = 8;
    room.pass();
    const auto label = c.propulsion == 2 ? "diesel" : "electric";
    EXPECT_EQ(room.s.propulsion, c.stops ? 0 : c.propulsion) << label << " depth " << c.depth;
    EXPECT_EQ(room.s.orderedSpeed, c.stops ? 0 : 8) << label << " depth " << c.depth;
    const bool toned = !room.host.tones.empty() && room.host.tones.front() == Tone{900, 3};
    EXPECT_EQ(toned, c.stops) << label << " depth " << c.depth;
  }
}

// The stop also empties the battery and redraws the label area as the OFF label with its colours
// inverted (3 − p).
TEST(InstrumentStep, MotorCutOffEmptiesTheBatteryAndShowsOff) {
  Instruments room;
  room.s.propulsion = 1;
  room.s.battery = 0.5f;
  room.pass();
  EXPECT_EQ(room.s.battery, 0);
  std::vector<std::uint8_t> off = room.game.sprites.labelOff.pixels;
  for (std::uint8_t& p : off) p = static_cast<std::uint8_t>(3 - p);
  EXPECT_EQ(room.platform.display.captureSprite(63, 183, 111, 191).pixels, off);
}

struct LampCase {
  float fuel, battery;
  int lampY;
  double toneHz;
  bool blinks;
};

// The warning lamps are lit on every second pass, each time with a beep.
TEST(InstrumentStep, WarningLampsBlink) {
  // The fuel lamp (row 107, 3500 Hz) lights at fuel 9022 or less; the battery lamp (row 123, 3000
  // Hz) lights at a battery of 100 or less. Over three passes the lamp goes lit, dark, lit, with
  // two beeps in all.
  const LampCase cases[] = {
      {9022, 1000, 107, 3500, true},
      {9023, 1000, 107, 3500, false},
      {36040, 100, 123, 3000, true},
      {36040, 101, 123, 3000, false},
  };
  for (const LampCase& c : cases) {
    Instruments room;
    room.s.propulsion = 1;  // no charging, no fuel use
    room.s.fuel = c.fuel;
    room.s.battery = c.battery;
    std::vector<bool> lamp;
    for (int i = 0; i < 3; ++i) {
      room.pass();
      lamp.push_back(room.lit(289, c.lampY));
    }
    const std::vector<bool> expected =
        c.blinks ? std::vector<bool>{true, false, true} : std::vector<bool>{false, false, false};
    EXPECT_EQ(lamp, expected) << "fuel " << c.fuel << " battery " << c.battery;
    const std::vector<Tone> beeps =
        c.blinks ? std::vector<Tone>{{c.toneHz, 3}, {c.toneHz, 3}} : std::vector<Tone>{};
    EXPECT_EQ(room.host.tones, beeps) << "fuel " << c.fuel << " battery " << c.battery;
  }
}

TEST(InstrumentStep, WithSoundOffTheLampsBlinkSilently) {
  Instruments room;
  room.s.soundOn = 0;
  room.s.fuel = 5000;
  room.pass();
  EXPECT_TRUE(room.lit(289, 107));
  EXPECT_TRUE(room.host.tones.empty());
}

struct ChargingCase {
  float propulsion, battery;
  bool lit;
};

TEST(InstrumentStep, ChargingLampOnDieselWithRoomInTheBattery) {
  // The charging lamp at row 139 lights only on diesel with the battery below 1000.
  const ChargingCase cases[] = {{2, 999, true}, {2, 1000, false}, {1, 500, false}, {0, 500, false}};
  for (const ChargingCase& c : cases) {
    Instruments room;
    room.s.propulsion = c.propulsion;
    room.s.battery = c.battery;
    room.pass();
    EXPECT_EQ(room.lit(289, 139), c.lit) << "propulsion " << c.propulsion << " battery " << c.battery;
  }
}

struct OxygenCase {
  float propulsion, oxygen, after;
};

// A full tank holds between 1424 and 1426.
TEST(InstrumentStep, DieselRefillsTheAirBelow1424) {
  // Diesel adds 2 while the air is below 1424 and keeps any overshoot, so 1422 gives 1424 and 1423
  // gives 1425.
  const OxygenCase cases[] = {
      {2, 1422, 1424}, {2, 1423, 1425}, {2, 1424, 1424}, {2, 1426, 1426}, {1, 1000, 1000},
  };
  for (const OxygenCase& c : cases) {
    Instruments room;
    room.s.propulsion = c.propulsion;
    room.s.oxygen = c.oxygen;
    room.pass();
    EXPECT_EQ(room.s.oxygen, c.after) << "propulsion " << c.propulsion << " oxygen " << c.oxygen;
  }
}

// damageTally counts the damaged compartments; compartments 1 to 5 are set here, and the damage
// lamp at (200, 187) lights with them.
TEST(InstrumentStep, DamageLampLightsWithTheFirstDamagedCompartment) {
  Instruments room;
  room.pass();
  EXPECT_FALSE(room.lit(200, 187));
  for (int i = 1; i <= 5; ++i) room.s.compartmentDamaged[static_cast<std::size_t>(i)] = 1;
  room.pass();
  EXPECT_EQ(room.s.damageTally, 5);
  EXPECT_TRUE(room.lit(200, 187));
}

// More than five damaged compartments lose the boat; "N" declines another game.
TEST(InstrumentStep, SixDamagedCompartmentsLoseTheBoat) {
  Instruments room;
  for (int i = 1; i <= 6; ++i) room.s.compartmentDamaged[static_cast<std::size_t>(i)] = 1;
  room.host.type(KeyPress{'N', 0});
  // playOn runs the pass where the loss of the boat is handled; the typed 'N' answers its new-game
  // question, which ends the program.
  EXPECT_THROW(testing::playOn(room.game, [&] { room.pass(); }), ProgramEnd);
  EXPECT_EQ(room.s.damageTally, 6);
}

struct WaterlineCase {
  float depth, raised, diveRate, horizonAfter;
};

// With the periscope down the waterline follows the boat while it dives or rises.
TEST(InstrumentStep, LoweredViewSinksWhileDiving) {
  // With the periscope down and a depth of 20 or less, diving or rising moves row 50 to 39 at
  // depth 10 and to −1 at depth 20. At depth 21, with the periscope raised, or with no dive rate,
  // the row stays at 50.
  const WaterlineCase cases[] = {
      {10, -1, 1, 39}, {10, -1, -1, 39},
      {20, -1, 1, -1}, {10, -1, 0, 50},  // holding depth keeps the waterline
      {21, -1, 1, 50}, {10, 1, 1, 50},
  };
  for (const WaterlineCase& c : cases) {
    Instruments room;
    room.s.depth = c.depth;
    room.s.periscopeRaised = c.raised;
    room.s.diveRate = c.diveRate;
    room.s.horizonRow = 50;
    room.pass();
    EXPECT_EQ(room.s.horizonRow, c.horizonAfter)
        << "depth " << c.depth << " raised " << c.raised << " dive " << c.diveRate;
  }
}

// A raised periscope's view goes under or comes up as the boat passes depth 46.
TEST(InstrumentStep, RaisedViewCrossesDepth46) {
  // Only at depth 46 with the periscope raised does the view change: diving moves the row to −5,
  // rising moves it to 83.
  const WaterlineCase cases[] = {
      {46, 1, 1, -5}, {46, 1, -1, 83}, {46, 1, 0, 50}, {47, 1, 1, 50}, {46, -1, 1, 50},
  };
  for (const WaterlineCase& c : cases) {
    Instruments room;
    room.s.propulsion = 1;
    room.s.depth = c.depth;
    room.s.periscopeRaised = c.raised;
    room.s.diveRate = c.diveRate;
    room.s.horizonRow = 50;
    room.pass();
    EXPECT_EQ(room.s.horizonRow, c.horizonAfter)
        << "depth " << c.depth << " raised " << c.raised << " dive " << c.diveRate;
  }
}

TEST(InstrumentStep, DepthNeedleStopsShortOfAFullTurn) {
  const float depths[] = {397, 398};
  for (const float depth : depths) {
    Instruments room;
    room.s.propulsion = 1;
    room.s.depth = depth;
    room.s.diveRate = 1;
    const Point before{room.s.depthNeedleX, room.s.depthNeedleY};
    room.pass();
    // Starting at 397, the needle is redrawn at 397's tip; starting at 398, it is left where it
    // was.
    const Point tip = depth <= 397 ? depthNeedleTip(depth) : before;
    EXPECT_EQ(room.s.depthNeedleX, tip.x) << "depth " << depth;
    EXPECT_EQ(room.s.depthNeedleY, tip.y) << "depth " << depth;
  }
}

// A needle swept across a label leaves the label whole behind it.
TEST(InstrumentStep, NeedlesRepairTheLabelsTheyCross) {
  Instruments room;
  room.s.propulsion = 1;
  room.s.diveRate = 1;
  // Diving from 80 to 130, one pass per depth, sweeps the depth needle across the "10" label; both
  // of the label's digits must then match the digit sprites.
  for (float depth = 80; depth <= 130; depth += 1) {
    room.s.depth = depth;
    room.pass();
  }
  const auto& digits = room.game.sprites.digitSprite;
  Display& display = room.platform.display;
  EXPECT_EQ(display.captureSprite(55, 133, 58, 137).pixels, digits[1].pixels);
  EXPECT_EQ(display.captureSprite(59, 133, 63, 137).pixels, digits[0].pixels);

  // Ramping the speed from 14 towards 20 over 30 passes then sweeps the speed needle across the
  // "5" label.
  room.s.speed = 14;
  room.s.orderedSpeed = 20;
  for (int i = 0; i < 30; ++i) room.pass();
  EXPECT_EQ(display.captureSprite(76, 133, 80, 137).pixels, digits[5].pixels);
}

}  // namespace
}  // namespace subpatrol
