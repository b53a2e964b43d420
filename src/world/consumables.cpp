#include "world/consumables.h"

#include <cmath>

#include "state/codes.h"
#include "state/damage_tally.h"
#include "state/screens.h"
#include "world/wall_clock.h"

namespace subpatrol {
namespace {

constexpr float kAlarmTally = 14;    // above it the alarm sounds
constexpr float kFloodedTally = 20;  // above it the boat is lost when the alarm sounds
constexpr int kAlarmLowHz = 300;
constexpr int kAlarmHighHz = 470;
constexpr int kAlarmStepHz = 2;
constexpr double kAlarmToneTicks = 0.05;
constexpr float kDieselFuelPerSpeed = 0.25f;
constexpr float kLeakingTankFuel = 5;
constexpr float kMotorSpeedLimit = 11;  // faster is still running down from a diesel order
constexpr float kMotorChargePerSpeedSquared = 0.02f;
constexpr float kDamagedBatteryCharge = 0.5f;
constexpr float kFullBattery = 1000;
constexpr float kChargePerStep = 2;
constexpr float kChargingFuel = 3;
constexpr float kBreathingDepth = 20;  // deeper the crew lives on the air aboard
constexpr float kAirPerStep = 0.25f;
constexpr float kSuffocationOxygen = 110;  // below it the crew suffocates
constexpr double kNoAirPause = 19000;

void soundFloodingAlarm(Game& game) {
  for (int f = kAlarmLowHz; f <= kAlarmHighHz; f += kAlarmStepHz) {
    game.platform.playTone(f, kAlarmToneTicks * game.state.soundOn);
  }
  game.platform.playTone(37, 0);
}

// The costs are taken off one after the other: summed first they would round differently.
void runDiesels(GameState& state) {
  if (state.propulsion != Propulsion::kDiesel) return;
  state.fuel = state.fuel - std::fabs(state.speed * kDieselFuelPerSpeed) -
               state.compartmentDamaged[Compartment::kFuelTanks] * kLeakingTankFuel;
}

void runMotors(GameState& state) {
  if (state.propulsion != Propulsion::kElectric || !(state.speed < kMotorSpeedLimit)) return;
  state.battery = state.battery - state.speed * state.speed * kMotorChargePerSpeedSquared -
                  state.compartmentDamaged[Compartment::kBatteryRoom] * kDamagedBatteryCharge;
}

void chargeBattery(GameState& state) {
  if (state.propulsion != Propulsion::kDiesel || !(state.battery < kFullBattery)) return;
  state.battery += kChargePerStep;
  state.fuel -= kChargingFuel;
}

}  // namespace

void suffocate(Game& game) {
  game.display.locate(4, 13);
  game.display.printText(" No more oxygen ");
  game.display.newLine();
  game.platform.pause(kNoAirPause);
  switchTo(Screen::EndOfGame);
}

// The alarm comes at most once per even second, however many steps run in it. Compartments
// 7 and 8 together give 15, enough for the alarm; 21 loses the boat.
void checkFlooding(Game& game) {
  GameState& state = game.state;
  state.damageTally = damagedCompartmentNumbers(state);
  if (state.damageTally > 0 && state.awayFromControlRoom != Away::kOnOtherScreen) {
    game.panelMarks->damageLamp(true);
  }
  const int second = wallClockSeconds(game.platform);
  state.clockSecond = static_cast<float>(second);
  if (second % 2 != 0 || !(state.damageTally > kAlarmTally)) return;
  if (state.clockSecond == state.lastAlarmSecond) return;
  soundFloodingAlarm(game);
  state.lastAlarmSecond = state.clockSecond;
  if (state.damageTally > kFloodedTally) switchTo(Screen::Loss);
}

void useConsumables(Game& game) {
  GameState& state = game.state;
  runDiesels(state);
  runMotors(state);
  chargeBattery(state);
  if (state.depth > kBreathingDepth) state.oxygen -= kAirPerStep;
  if (state.oxygen < kSuffocationOxygen) suffocate(game);
}

}  // namespace subpatrol
