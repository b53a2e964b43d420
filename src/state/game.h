#pragma once
// One running game: the services it draws and sounds through, its state, its sprites and
// the panel the world marks.
// Every routine of the game takes the Game it works on.
#include <string>

#include "platform/platform.h"
#include "state/game_state.h"
#include "state/panel_marks.h"
#include "state/sprite_set.h"
#include "state/step_pace.h"

namespace subpatrol {

struct Game {
  Game(Platform& services, double stepsPerSecond)
      : platform(services), display(services.display), pace(stepsPerSecond) {}

  Platform& platform;
  Display& display;
  GameState state;
  SpriteSet sprites;
  // The control room's panel as the world marks it; the program installs the real one.
  PanelMarks* panelMarks = &PanelMarks::none();
  StepPace pace;
  long worldSteps = 0;   // world steps taken since the program started
  int ordersNumber = 0;  // orders the radio room receives; 0: drawn at random
  // The code of the ocean chart's hidden position entry; a setting, never shown or logged.
  std::string accessCode = "KRIM";
};

}  // namespace subpatrol
