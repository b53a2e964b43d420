// Fuel, battery, charging and air step by step, and the crew's suffocation; the damage tally
// and its flooding alarm.
#include "world/consumables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <vector>

#include "control_room_fixture.h"
#include "platform/game_error.h"
#include "screen_switches.h"

namespace subpatrol {
namespace {

using testing::ControlRoomFixture;
using testing::Tone;

struct Consumables : ControlRoomFixture {
  void damage(std::initializer_list<int> compartments) {
    for (const int k : compartments) s.compartmentDamaged[static_cast<std::size_t>(k)] = 1;
  }
  // The fixture's clock starts at 00:00:00.
  void waitForSecond(int second) { platform.waitUntil(second); }
  bool damageLampLit() const { return pixel(200, 187) == 2; }
  bool alarmSounded() const { return !host.tones.empty() && host.tones.front().frequencyHz == 300; }
  GameState& s = game.state;
};

struct ConsumptionCase {
  const char* what;
  float propulsion, speed, battery, depth;
  int damagedCompartment;  // 0: none
  float fuelUsed, batteryChange, oxygenUsed;
};

TEST(Consumables, FuelBatteryChargingAndAirPerStep) {
  const ConsumptionCase cases[] = {
      {"diesel at 20, full battery", 2, 20, 1000, 0, 0, 5, 0, 0},
      {"diesel at 20, charging", 2, 20, 900, 0, 0, 8, 2, 0},
      {"diesel astern", 2, -4, 1000, 0, 0, 1, 0, 0},
      {"diesel stopped, fuel tanks hit", 2, 0, 1000, 0, 4, 5, 0, 0},
      {"diesel, battery room hit", 2, 8, 1000, 0, 3, 2, 0, 0},
      {"electric at 10", 1, 10, 900, 0, 0, 0, -2, 0},
      {"electric at 10, battery room hit", 1, 10, 900, 0, 3, 0, -2.5f, 0},
      {"electric astern", 1, -5, 900, 0, 0, 0, -0.5f, 0},
      {"electric still running down from 11", 1, 11, 900, 0, 0, 0, 0, 0},
      {"electric at 10.75", 1, 10.75f, 900, 0, 0, 0, -2.31125f, 0},
      {"engines off", 0, 5, 900, 0, 4, 0, 0, 0},
      {"depth 20 breathes fresh air", 0, 0, 900, 20, 0, 0, 0, 0},
      {"depth 21 uses the air aboard", 0, 0, 900, 21, 0, 0, 0, 0.25f},
  };
  for (const auto& c : cases) {
    Consumables room;
    room.s.propulsion = c.propulsion;
    room.s.speed = c.speed;
    room.s.battery = c.battery;
    room.s.depth = c.depth;
    if (c.damagedCompartment > 0) room.damage({c.damagedCompartment});
    useConsumables(room.game);
    EXPECT_NEAR(36040 - room.s.fuel, c.fuelUsed, 1e-3) << c.what;
    EXPECT_NEAR(room.s.battery - c.battery, c.batteryChange, 1e-3) << c.what;
    EXPECT_NEAR(1426 - room.s.oxygen, c.oxygenUsed, 1e-3) << c.what;
  }
}

struct RoundingCase {
  const char* what;
  float propulsion, speed, fuel, battery;
  int damagedCompartment;
  float fuelAfter, batteryAfter;
};

// The running cost and the damage cost are taken off one after the other; taking off their
// sum would round to the neighbouring real (8187.00537 and 511.582184).
TEST(Consumables, CostsAreTakenOffOneAfterTheOther) {
  const RoundingCase cases[] = {
      {"diesel, fuel tanks hit", 2, 0.1f, 8192.03027f, 1000, 4, 8187.00488f, 1000},
      {"electric, battery room hit", 1, 3.3f, 36040, 512.3f, 3, 36040, 511.582214f},
  };
  for (const auto& c : cases) {
    Consumables room;
    room.s.propulsion = c.propulsion;
    room.s.speed = c.speed;
    room.s.fuel = c.fuel;
    room.s.battery = c.battery;
    room.damage({c.damagedCompartment});
    useConsumables(room.game);
    EXPECT_EQ(room.s.fuel, c.fuelAfter) << c.what;
    EXPECT_EQ(room.s.battery, c.batteryAfter) << c.what;
  }
}

// The crew suffocates below 110: the game ends without the loss of the boat (no 800 Hz
// crack), and "N" declines another game.
TEST(Consumables, BelowOxygen110TheCrewSuffocates) {
  Consumables room;
  room.s.depth = 30;
  room.s.oxygen = 110.25f;
  useConsumables(room.game);
  EXPECT_EQ(room.s.oxygen, 110);
  room.host.type(KeyPress{'N', 0});
  EXPECT_THROW(testing::playOn(room.game, [&] { useConsumables(room.game); }), ProgramEnd);
  EXPECT_EQ(room.s.oxygen, 109.75f);
  EXPECT_EQ(std::count(room.host.tones.begin(), room.host.tones.end(), Tone{800, 9}), 0);
}

// The crew suffocates: a message, then the end of the game without the loss of the boat.
TEST(Consumables, SuffocationEndsTheGameWithoutTheLossSequence) {
  Consumables room;
  room.host.type(KeyPress{'N', 0});
  EXPECT_THROW(testing::playOn(room.game, [&] { suffocate(room.game); }), ProgramEnd);
  EXPECT_EQ(std::find(room.host.tones.begin(), room.host.tones.end(), Tone{800, 9}), room.host.tones.end());
  EXPECT_GE(room.platform.now(), 19000 * kSecondsPerPauseCount);
}

struct AlarmCase {
  const char* what;
  std::vector<int> damaged;
  float second;
  float lastAlarmSecond;
  bool alarm, lost;
};

// The alarm sounds at most once per even clock second while vital compartments are hit;
// above a tally of 20 it is the last thing the crew hears.
TEST(Consumables, FloodingAlarm) {
  const AlarmCase cases[] = {
      {"7 and 8 give 15", {7, 8}, 2, 0, true, false},
      {"1-5 give 15 as well", {1, 2, 3, 4, 5}, 4, 0, true, false},
      {"6 and 8 give 14", {6, 8}, 2, 0, false, false},
      {"odd second", {7, 8}, 3, 0, false, false},
      {"already sounded this second", {7, 8}, 2, 2, false, false},
      {"second 0, taken for the last alarm's at the start", {7, 8}, 0, 0, false, false},
      {"6, 7 and 8 give 21", {6, 7, 8}, 2, 0, true, true},
      {"21, but an odd second", {6, 7, 8}, 5, 0, false, false},
      {"21, already sounded", {6, 7, 8}, 6, 6, false, false},
  };
  for (const auto& c : cases) {
    Consumables room;
    for (const int k : c.damaged) room.damage({k});
    room.s.lastAlarmSecond = c.lastAlarmSecond;
    room.waitForSecond(static_cast<int>(c.second));
    room.host.tones.clear();
    room.host.type(KeyPress{'N', 0});
    bool lost = false;
    try {
      testing::playOn(room.game, [&] { checkFlooding(room.game); });
    } catch (const ProgramEnd&) {
      lost = true;
    }
    EXPECT_EQ(room.s.clockSecond, c.second) << c.what;
    EXPECT_EQ(lost, c.lost) << c.what;
    EXPECT_EQ(room.alarmSounded(), c.alarm) << c.what;
    EXPECT_EQ(room.s.lastAlarmSecond, c.alarm ? c.second : c.lastAlarmSecond) << c.what;
  }
}

TEST(Consumables, TheAlarmRisesIn86TonesThenStops) {
  Consumables room;
  room.damage({7, 8});
  room.waitForSecond(2);
  checkFlooding(room.game);
  ASSERT_EQ(room.host.tones.size(), 86u);
  for (std::size_t i = 0; i < 86; ++i) {
    EXPECT_EQ(room.host.tones[i].frequencyHz, 300 + 2 * static_cast<double>(i));
  }
}

// With sound off every alarm tone is a stop, but its timing and the loss test remain.
TEST(Consumables, WithSoundOffTheAlarmIsSilentButStillCounts) {
  Consumables room;
  room.s.soundOn = 0;
  room.damage({6, 7, 8});
  room.waitForSecond(2);
  room.host.type(KeyPress{'N', 0});
  EXPECT_THROW(testing::playOn(room.game, [&] { checkFlooding(room.game); }), ProgramEnd);
  EXPECT_EQ(room.s.lastAlarmSecond, 2);
  EXPECT_TRUE(room.host.tones.empty());
}

struct TallyCase {
  std::vector<int> damaged;
  float away, tally;
  bool lampLit;
};

TEST(Consumables, TheTallySumsTheCompartmentNumbersAndLightsTheLamp) {
  const TallyCase cases[] = {
      {{}, 0, 0, false},
      {{7, 8}, 0, 15, true},
      {{1}, 0, 1, true},
      {{2, 5}, 1, 7, false},  // behind another screen the panel is not stamped
  };
  for (const auto& c : cases) {
    Consumables room;
    for (const int k : c.damaged) room.damage({k});
    room.s.damageTally = 99;  // the instrument step's count is replaced
    room.s.awayFromControlRoom = c.away;
    room.waitForSecond(1);
    checkFlooding(room.game);
    EXPECT_EQ(room.s.damageTally, c.tally) << c.tally;
    EXPECT_EQ(room.damageLampLit(), c.lampLit) << c.tally;
  }
}

}  // namespace
}  // namespace subpatrol
