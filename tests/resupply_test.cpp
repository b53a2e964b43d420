// The tender slowing down for a surfaced boat nearby, and the resupply alongside.
#include "world/resupply.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>

#include "control_room_fixture.h"

namespace subpatrol {
namespace {

using testing::ControlRoomFixture;

constexpr float kCruise = 5;  // the tender's leg speed before it meets the boat

struct Tender : ControlRoomFixture {
  Tender() {
    s.entitySpeed[2] = kCruise;
    s.difficulty = 3;
  }
  bool resupplied() const { return s.entitySpeed[2] == s.difficulty + 6; }
  bool damageLampLit() const { return pixel(200, 187) == 2; }
  // Printing paints a text cell whole, over the colour-1 fill the test starts from.
  bool cellPrinted(int row, int column) const { return pixel((column - 1) * 8, (row - 1) * 8) != 1; }
  GameState& s = game.state;
};

struct ApproachCase {
  const char* what;
  float range, depth, fuel, tenderHeading, heading;
  float tenderSpeed;  // after the stage
  bool resupplied;
};

TEST(Resupply, TheTenderSlowsForASurfacedBoatAndServesItAlongside) {
  const ApproachCase cases[] = {
      {"far off", 800, 0, 30000, 1, 1, kCruise, false},
      {"within 800", 799, 0, 30000, 1, 1, 4, false},
      {"within 400", 399, 0, 30000, 1, 1, 2, false},
      {"alongside, headings across the wrap", 120, 0, 30000, 0.1f, 6.25f, 9, true},
      {"alongside at depth 1", 120, 1, 30000, 1, 1, 9, true},
      {"alongside at depth 2", 120, 2, 30000, 1, 1, kCruise, false},
      {"alongside at 150", 150, 0, 30000, 1, 1, 2, false},
      {"fuel 35950 is enough", 120, 0, 35950, 1, 1, 2, false},
      {"headings 0.393 apart", 120, 0, 30000, 1.393f, 1, 2, false},
      {"headings 0.39 apart", 120, 0, 30000, 1.39f, 1, 9, true},
  };
  for (const auto& c : cases) {
    Tender room;
    room.s.entityRange[2] = c.range;
    room.s.depth = c.depth;
    room.s.fuel = c.fuel;
    room.s.entityHeading[2] = c.tenderHeading;
    room.s.heading = c.heading;
    approachTender(room.game);
    EXPECT_EQ(room.s.entitySpeed[2], c.tenderSpeed) << c.what;
    EXPECT_EQ(room.s.fuel >= 36000, c.resupplied) << c.what;
  }
}

// Damage alone is no reason to come alongside: only a fuel need is.
TEST(Resupply, DamageWithFullTanksIsNotRepaired) {
  Tender room;
  room.s.entityRange[2] = 100;
  room.s.fuel = 35950;
  room.s.compartmentDamaged[2] = 1;
  approachTender(room.game);
  EXPECT_EQ(room.s.compartmentDamaged[2], 1);
}

TEST(Resupply, FillsTheTanksLoadsTorpedoesAndRepairs) {
  Tender room;
  room.s.fuel = 9000;
  room.s.torpedoesLeft = 3;
  room.s.battery = 400;
  room.s.oxygen = 700;
  room.s.compartmentDamaged = {0, 1, 0, 1, 0, 0, 1, 1, 1};
  room.s.damageTally = 21;
  room.s.entitySpeed[2] = 2;
  resupply(room.game);
  EXPECT_GE(room.s.fuel, 36000);
  EXPECT_LT(room.s.fuel, 36009);
  EXPECT_EQ(room.s.torpedoesLeft, 24);
  EXPECT_TRUE(std::all_of(room.s.compartmentDamaged.begin(), room.s.compartmentDamaged.end(),
                          [](float d) { return d == 0; }));
  EXPECT_EQ(room.s.damageTally, 0);
  EXPECT_FALSE(room.damageLampLit());
  EXPECT_TRUE(room.resupplied());
  EXPECT_EQ(room.s.battery, 400);  // neither the battery nor the air
  EXPECT_EQ(room.s.oxygen, 700);
}

// Two hails, then a pump tick at every tenth while the gauge reads a multiple of ten.
TEST(Resupply, HailsAndTicksAsTheGaugeRunsUp) {
  Tender room;
  room.s.fuel = 395 * 90;
  resupply(room.game);
  const auto& tones = room.host.tones;
  ASSERT_GE(tones.size(), 3u);
  EXPECT_EQ(tones[0], (testing::Tone{1200, 9}));
  EXPECT_EQ(tones[1], (testing::Tone{1200, 9}));
  // The gauge reads 400 from 399.5 on; the tenths add up with a real's rounding, so the
  // run ends a tenth either side of 400.
  const auto ticks =
      std::count_if(tones.begin(), tones.end(), [](const testing::Tone& t) { return t.frequencyHz == 1500; });
  EXPECT_GE(ticks, 5);
  EXPECT_LE(ticks, 6);
}

// The gauge numbers are printed into the panel only while it is shown.
TEST(Resupply, BehindAnotherScreenThePanelIsLeftAlone) {
  for (const float away : {0.0f, 1.0f}) {
    Tender room;
    room.s.awayFromControlRoom = away;
    room.s.fuel = 9000;
    room.s.torpedoesLeft = 20;
    room.s.compartmentDamaged[3] = 1;
    room.game.display.fillBox(0, 0, 319, 199, 1);
    resupply(room.game);
    const bool fuelPrinted = room.cellPrinted(14, 35);
    const bool torpedoesPrinted = room.cellPrinted(22, 31);
    EXPECT_EQ(fuelPrinted, away == 0) << "away " << away;
    EXPECT_EQ(torpedoesPrinted, away == 0) << "away " << away;
    EXPECT_EQ(room.pixel(200, 187) != 1, away == 0) << "away " << away;
  }
}

}  // namespace
}  // namespace subpatrol
