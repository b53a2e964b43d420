#pragma once
// One running game: the services it draws and sounds through, its state and its sprites.
// Every routine of the game takes the Game it works on.
#include <string>

#include "control_room/sprite_set.h"
#include "platform/platform.h"
#include "state/game_state.h"
#include "state/step_pace.h"

namespace subpatrol {

struct Game {
  Game(Platform& services, double stepsPerSecond) : platform(services), display(services.display),
                                                    pace(stepsPerSecond) {}

  Platform& platform;
  Display& display;
  GameState state;
  SpriteSet sprites;
  StepPace pace;
  long worldSteps = 0;  // world steps taken since the program started
  int ordersNumber = 0;  // orders the radio room receives; 0: drawn at random
  // The code of the ocean chart's hidden position entry; a setting, never shown or logged.
  std::string accessCode = "KRIM";
};

}  // namespace subpatrol
