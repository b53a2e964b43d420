#include "control_room/instrument_step.h"

#include <array>
#include <span>

#include "control_room/dials.h"
#include "control_room/panel_layout.h"
#include "control_room/periscope_window.h"
#include "platform/rounding.h"
#include "state/codes.h"
#include "state/damage_tally.h"
#include "state/screens.h"
#include "state/shared_rules.h"

namespace subpatrol {
namespace {

constexpr int kMostDamagedCompartments = 5;
constexpr float kOxygenRefillBelow = 1424;
constexpr float kOxygenRefillRate = 2;
constexpr float kDeepestDieselDepth = 20;
constexpr float kLowFuel = 9022;  // the gauge shows 100 or less
constexpr float kLowBattery = 100;
constexpr float kFullBattery = 1000;
constexpr double kEngineToneHz = 900;
constexpr double kLowFuelToneHz = 3500;
constexpr double kLowBatteryToneHz = 3000;
constexpr double kToneTicks = 3;
constexpr float kShallowestLoweredView = 21;
constexpr float kPeriscopeUnderDepth = 46;
constexpr float kDeepestDepthNeedle = 397;  // just short of a full turn of the dial
constexpr float kHeadingRedrawPasses = 3;
constexpr int kNeedleColour = 3;
constexpr float kFuelPerGaugeUnit = 90;

void sound(Game& game, double frequencyHz) {
  game.platform.playTone(frequencyHz, kToneTicks * game.state.soundOn);
}

// Needles are moved by erasing the old line; the label digits the line crossed are
// repaired by stamping them whole again.
void restampDigits(Game& game, std::span<const DigitLabel> labels) {
  for (const DigitLabel& label : labels) {
    game.display.stampSprite(label.x, label.y,
                             game.sprites.digitSprite.at(static_cast<std::size_t>(label.digit)),
                             StampMode::Pset);
  }
}

void moveNeedle(Game& game, int dialX, float& tipX, float& tipY, Point tip,
                std::span<const DigitLabel> crossings) {
  drawNeedle(game.display, dialX, {tipX, tipY}, 0);
  restampDigits(game, crossings);
  tipX = tip.x;
  tipY = tip.y;
  drawNeedle(game.display, dialX, tip, kNeedleColour);
  drawHub(game.display, dialX);
}

void printGaugeNumber(Display& display, TextCellPos cell, double value) {
  display.locate(cell.row, cell.column);
  display.printUsing("####", value);
  display.newLine();
}

// The damage lamp lights with the first damaged compartment and is put out only by
// repair; too many damaged compartments and the boat is lost.
void showDamage(Game& game) {
  GameState& s = game.state;
  s.damageTally = damagedCompartmentCount(s);
  if (s.damageTally > 0) stampLamp(game, true, Lamp::Damage);
  if (s.damageTally > kMostDamagedCompartments) switchTo(Screen::Loss);
}

// The running diesel refills the air; the marker also follows what the world used.
void refillAir(Game& game) {
  GameState& s = game.state;
  if (s.propulsion == Propulsion::kDiesel && s.oxygen < kOxygenRefillBelow) {
    s.oxygen += kOxygenRefillRate;
    stampOxygenMarker(game);
  }
  stampOxygenMarker(game);
}

void stopEngines(Game& game) {
  sound(game, kEngineToneHz);
  game.state.propulsion = Propulsion::kOff;
  stampPowerLabel(game);
}

// The diesel needs air and fuel.
void dieselCutOff(Game& game) {
  GameState& s = game.state;
  if (s.propulsion != Propulsion::kDiesel || !(s.depth > kDeepestDieselDepth || s.fuel < 1)) return;
  s.orderedSpeed = 0;
  stopEngines(game);
}

// The motor needs charge.
void motorCutOff(Game& game) {
  GameState& s = game.state;
  if (s.propulsion != Propulsion::kElectric || !(s.battery < 1)) return;
  stopEngines(game);
  s.battery = 0;
  s.orderedSpeed = 0;
}

// The lamp is lit on every second pass while the warning holds, each time with a beep.
void blinkWarningLamp(Game& game, Lamp lamp, bool warning, float& lit, double toneHz) {
  stampLamp(game, false, lamp);
  if (!warning) return;
  if (lit == 1) {
    lit = 0;
    return;
  }
  sound(game, toneHz);
  stampLamp(game, true, lamp);
  lit = 1;
}

void lowFuelLamp(Game& game) {
  GameState& s = game.state;
  blinkWarningLamp(game, Lamp::LowFuel, s.fuel <= kLowFuel, s.fuelLampLit, kLowFuelToneHz);
}

void lowBatteryLamp(Game& game) {
  GameState& s = game.state;
  blinkWarningLamp(game, Lamp::LowBattery, s.battery <= kLowBattery, s.batteryLampLit, kLowBatteryToneHz);
}

void showBattery(Game& game) { printGaugeNumber(game.display, kBatteryNumberCell, game.state.battery); }

void rampSpeedNeedle(Game& game) {
  GameState& s = game.state;
  if (!rampSpeed(s)) return;
  moveNeedle(game, kSpeedDialX, s.speedNeedleX, s.speedNeedleY, speedNeedleTip(s.speed),
             kSpeedNeedleCrossings);
}

// With the periscope down the view is the boat's own, and it sinks as the boat dives.
void followWaterline(Game& game) {
  GameState& s = game.state;
  if (!(s.depth < kShallowestLoweredView) || s.periscopeRaised != Periscope::kLowered || s.diveRate == 0) {
    return;
  }
  s.horizonRow = ownViewHorizon(s.depth);
  drawPeriscopeWindow(game);
}

// A raised periscope's view goes under, or comes up, as the boat passes depth 46.
void crossPeriscopeDepth(Game& game) {
  const GameState& s = game.state;
  if (s.periscopeRaised != Periscope::kRaised || s.depth != kPeriscopeUnderDepth) return;
  if (s.diveRate == 1) {
    lowerWindowAnimation(game);
  } else if (s.diveRate == -1) {
    raiseWindowAnimation(game);
  }
}

void moveDepthNeedle(Game& game) {
  GameState& s = game.state;
  if (!(s.depth <= kDeepestDepthNeedle) || s.diveRate == 0) return;
  moveNeedle(game, kDepthDialX, s.depthNeedleX, s.depthNeedleY, depthNeedleTip(s.depth),
             kDepthNeedleCrossings);
}

// Off the diesel the number keeps the value of the last pass on diesel.
void showFuel(Game& game) {
  const GameState& s = game.state;
  if (s.propulsion != Propulsion::kDiesel) return;
  printGaugeNumber(game.display, kFuelNumberCell, roundHalfAway(s.fuel / kFuelPerGaugeUnit));
}

// The world step does the charging itself.
void chargingLamp(Game& game) {
  const GameState& s = game.state;
  stampLamp(game, s.propulsion == Propulsion::kDiesel && s.battery < kFullBattery, Lamp::Charging);
}

// The heading changes every pass of a turn; the needle follows every third pass.
void turn(Game& game) {
  GameState& s = game.state;
  if (s.turnRate == 0) return;
  s.headingRedrawCount += 1;
  stepHeading(s);
  if (s.headingRedrawCount < kHeadingRedrawPasses) return;
  s.headingRedrawCount = 0;
  moveNeedle(game, kHeadingDialX, s.headingNeedleX, s.headingNeedleY, headingNeedleTip(s.heading),
             kHeadingNeedleCrossings);
}

using InstrumentStage = void (*)(Game&);

constexpr std::array<InstrumentStage, 14> kStages{
    showDamage,      refillAir,
    dieselCutOff,    motorCutOff,
    lowFuelLamp,     lowBatteryLamp,
    showBattery,     rampSpeedNeedle,
    followWaterline, crossPeriscopeDepth,
    moveDepthNeedle, showFuel,
    chargingLamp,    turn,
};

}  // namespace

// Key events run between the stages, so an order given now already counts in the stages
// still to come.
void controlRoomStep(Game& game) {
  for (std::size_t i = 0; i < kStages.size(); ++i) {
    if (i > 0) game.platform.checkEvents();
    kStages[i](game);
  }
}

}  // namespace subpatrol
