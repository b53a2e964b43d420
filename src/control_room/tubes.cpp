#include "control_room/tubes.h"

#include <cstddef>

#include "control_room/dials.h"
#include "control_room/panel_layout.h"
#include "platform/rounding.h"
#include "state/codes.h"

namespace subpatrol {
namespace {

constexpr float kRunningSpeed = 17;  // units per sub-step of the world step
constexpr double kTubesToneHz = 3000;
constexpr double kLaunchToneHz = 600;

// The tube after the one fired last; tubes fire strictly in turn 1, 2, 3, 4, 1, ...
int nextTube(float lastTube) {
  if (!(lastTube >= 0) || lastTube >= kTubeCount) return 1;
  return intFloor(lastTube) + 1;
}

}  // namespace

// Making the tubes ready costs way: a moving order drops by half a unit of propulsion,
// astern orders too.
void toggleTubes(Game& game) {
  GameState& s = game.state;
  const float moving = s.orderedSpeed != 0 ? 1.0f : 0.0f;
  const bool makeReady = s.tubesReady == 0;
  game.platform.playTone(kTubesToneHz, s.soundOn);
  stampLamp(game, makeReady, Lamp::TubesReady);
  s.tubesReady = makeReady ? 1.0f : 0.0f;
  const float correction = moving * s.propulsion * 0.5f;
  s.orderedSpeed = makeReady ? s.orderedSpeed - correction : s.orderedSpeed + correction;
}

// A tube whose last torpedo still runs blocks the next shot. The speed is set last, so a
// torpedo is never moved or tested before its record is complete.
void fireTorpedo(Game& game) {
  GameState& s = game.state;
  if (s.compartmentDamaged[Compartment::kTorpedoRoom] > 0 || s.tubesReady == 0) return;
  if (s.torpedoesLeft <= 0) return;
  const int tube = nextTube(s.lastTube);
  if (s.torpedoSpeed[at(tube)] != 0) return;
  s.lastTube = static_cast<float>(tube);
  game.platform.playTone(kLaunchToneHz, s.soundOn);
  game.display.stampSprite(tubeMarkX(tube), kTubeMarkY, game.sprites.tubeMark, StampMode::Xor);
  s.torpedoesLeft -= 1;
  printTorpedoCount(game);
  const std::size_t t = at(tube);
  s.torpedoX[t] = s.subX;
  s.torpedoY[t] = s.subY;
  s.torpedoHeading[t] = s.heading;
  s.torpedoSpeed[t] = kRunningSpeed;
}

}  // namespace subpatrol
