#include "control_room/helm.h"

#include <array>

#include "control_room/dials.h"
#include "control_room/panel_layout.h"
#include "control_room/periscope_window.h"
#include "control_room/tubes.h"
#include "state/angles.h"
#include "state/codes.h"
#include "state/measures.h"
#include "state/screens.h"
#include "state/shared_rules.h"

namespace subpatrol {
namespace {

constexpr double kEngineToneHz = 900;
constexpr double kPeriscopeToneHz = 2500;
constexpr double kLongToneTicks = 3;
constexpr double kClickTicks = 1;
// The periscope moves only this shallow; between the two depths its view sinks and rises.
constexpr float kDeepestPeriscopeDepth = 45;
constexpr float kDeepestDryViewDepth = 20;
constexpr float kRudderTurn = 0.005f;

void sound(Game& game, double frequencyHz, double ticks) {
  game.platform.playTone(frequencyHz, ticks * game.state.soundOn);
}

// Speed orders: a damaged engine room gives half power; the propulsion (0 stopped,
// 1 electric, 2 diesel) multiplies every order; tubes made ready cost one step of way.
float enginePower(const GameState& s) { return 1 - 0.5f * s.compartmentDamaged[Compartment::kEngineRoom]; }

void orderAhead(GameState& s, float base) {
  s.orderedSpeed = (base - s.tubesReady) * enginePower(s) * s.propulsion;
}

void orderSpeed10(Game& game) { orderAhead(game.state, 10); }
void orderSpeed8(Game& game) { orderAhead(game.state, 8); }
void orderSpeed6(Game& game) { orderAhead(game.state, 6); }
void orderSpeed3(Game& game) { orderAhead(game.state, 3); }
void orderStop(Game& game) { game.state.orderedSpeed = 0; }
void orderAstern(Game& game) {
  GameState& s = game.state;
  s.orderedSpeed = -enginePower(s) * s.propulsion;
}

void orderRise(Game& game) {
  if (game.state.depth > 0) game.state.diveRate = -1;
}
void orderDive(Game& game) { game.state.diveRate = 1; }
void rudderLeft(Game& game) { game.state.rudder = kRudderTurn; }
void rudderRight(Game& game) { game.state.rudder = -kRudderTurn; }

// Near the surface the view jumps; deeper it comes out of the water frame by frame.
void raisePeriscope(Game& game) {
  GameState& s = game.state;
  if (s.depth > kDeepestPeriscopeDepth || s.periscopeRaised == Periscope::kRaised) return;
  if (s.depth > kDeepestDryViewDepth) {
    s.periscopeRaised = Periscope::kRaised;
    raiseWindowAnimation(game);
  } else {
    s.horizonRow = kSurfaceHorizon;
    s.periscopeRaised = Periscope::kRaised;
    drawPeriscopeWindow(game);
  }
  sound(game, kPeriscopeToneHz, kLongToneTicks);
}

void lowerPeriscope(Game& game) {
  GameState& s = game.state;
  if (s.depth > kDeepestPeriscopeDepth || s.periscopeRaised == Periscope::kLowered) return;
  if (s.depth > kDeepestDryViewDepth) {
    s.periscopeRaised = Periscope::kLowered;
    lowerWindowAnimation(game);
  } else {
    s.horizonRow = ownViewHorizon(s.depth);
    s.periscopeRaised = Periscope::kLowered;
    drawPeriscopeWindow(game);
  }
  sound(game, kPeriscopeToneHz, kLongToneTicks);
}

// F6 abandons whatever was running for the radar screen.
[[noreturn]] void openRadar(Game& game) {
  game.state.awayFromControlRoom = Away::kOnOtherScreen;
  switchTo(Screen::Radar);
}

struct KeyEventBinding {
  int event;
  void (*handler)(Game&);
};

constexpr std::array<KeyEventBinding, 14> kHelmEvents{{
    {1, orderSpeed10},
    {2, raisePeriscope},
    {3, orderSpeed8},
    {4, lowerPeriscope},
    {5, orderSpeed6},
    {6, openRadar},
    {7, orderSpeed3},
    {8, fireTorpedo},
    {9, orderStop},
    {10, orderAstern},
    {11, orderRise},
    {12, rudderLeft},
    {13, rudderRight},
    {14, orderDive},
}};

// Doubling and halving keep the order at the same step of the order table.
void engageDiesel(Game& game) {
  GameState& s = game.state;
  if (s.propulsion == Propulsion::kDiesel || !(s.fuel > 0)) return;
  s.propulsion = Propulsion::kDiesel;
  sound(game, kEngineToneHz, kLongToneTicks);
  stampPowerLabel(game);
  s.orderedSpeed *= 2;
}

void engageElectric(Game& game) {
  GameState& s = game.state;
  if (s.propulsion == Propulsion::kElectric || !(s.battery > 0)) return;
  s.propulsion = Propulsion::kElectric;
  sound(game, kEngineToneHz, kLongToneTicks);
  stampPowerLabel(game);
  s.orderedSpeed *= 0.5f;
}

// The four directions the periscope window looks, each a quarter of the horizon.
struct ScopeView {
  char key;
  Sprite SpriteSet::*arrow;
  PixelPos arrowAt;
  float bearing, side;
  float upper1, lower1, upper2, lower2;
};

constexpr std::array<ScopeView, 4> kScopeViews{{
    {'F', &SpriteSet::arrowUp, kScopeArrowAheadAstern, 0, 1, 0.7854f, -0.1f, 6.3f, 5.4978f},
    {'P', &SpriteSet::arrowLeft, kScopeArrowPortStarboard, 1.571f, -1, 2.356f, 1.571f, 1.571f, 0.7854f},
    {'A', &SpriteSet::arrowDown, kScopeArrowAheadAstern, 3.142f, 1, 3.927f, kHalfTurn, kHalfTurn, 2.356f},
    {'S', &SpriteSet::arrowRight, kScopeArrowPortStarboard, 4.7124f, -1, 5.4978f, 4.7124f, 4.7124f, 3.927f},
}};

// A signature no view can have: the window is redrawn at the end of the pass.
constexpr float kForceWindowRedraw = 10000;

void trainWindow(GameState& s, const ScopeView& view) {
  s.scopeBearing = view.bearing;
  s.scopeSide = view.side;
  s.sectorUpper1 = view.upper1;
  s.sectorLower1 = view.lower1;
  s.sectorUpper2 = view.upper2;
  s.sectorLower2 = view.lower2;
}

void turnPeriscope(Game& game, const ScopeView& view) {
  sound(game, kPeriscopeToneHz, kClickTicks);
  game.display.stampSprite(view.arrowAt.x, view.arrowAt.y, game.sprites.*view.arrow, StampMode::Pset);
  trainWindow(game.state, view);
  game.state.lastViewSignature = kForceWindowRedraw;
}

}  // namespace

void trainWindowAhead(GameState& state) { trainWindow(state, kScopeViews[0]); }

void bindKeyEvents(Game& game) {
  for (const KeyEventBinding& binding : kHelmEvents) {
    game.platform.keyboard.onKeyEvent(binding.event, [&game, handler = binding.handler] { handler(game); });
  }
}

// Only capital letters are orders.
void helmLetterKey(Game& game, const std::string& key) {
  if (key == "D") return engageDiesel(game);
  if (key == "E") return engageElectric(game);
  for (const ScopeView& view : kScopeViews) {
    if (key == std::string(1, view.key)) return turnPeriscope(game, view);
  }
  if (key == "T") toggleTubes(game);
}

}  // namespace subpatrol
