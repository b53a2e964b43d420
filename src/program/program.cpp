#include "program/program.h"

#include <cstdio>

#include "control_room/control_room_panel_marks.h"
#include "control_room/main_loop.h"
#include "log/end_of_game.h"
#include "log/game_control.h"
#include "log/log_screen.h"
#include "platform/game_error.h"
#include "platform/keyboard.h"
#include "program/start_up.h"
#include "stations/area_chart.h"
#include "stations/damage_report.h"
#include "stations/ocean_chart.h"
#include "stations/radar_screen.h"

namespace subpatrol {
namespace {

// The game has no error handler: the message is shown where the cursor stands, and the
// picture stays until the player presses a key or closes the window.
void showFatalError(Platform& platform, const char* message) {
  std::fprintf(stderr, "%s\n", message);
  for (int n = 1; n <= kKeyEventCount; ++n) platform.keyboard.disableKeyEvent(n);
  Display& display = platform.display;
  if (display.mode() == Display::Mode::HighResolution) display.setGraphicsMode();
  if (display.cursorColumn() != 1) display.newLine();
  display.printText(message);
  platform.presentNow();
  try {
    platform.waitForKey();
  } catch (const ProgramEnd&) {
  }
}

// The game leaves the screen in the 640 x 200 mode as it ends.
[[noreturn]] void endProgram(Game& game) {
  game.display.setHighResolutionMode();
  game.platform.presentNow();
  throw ProgramEnd{};
}

}  // namespace

void runScreen(Game& game, Screen screen) {
  switch (screen) {
    case Screen::NewGame: startNewGame(game);
    case Screen::ControlRoom: enterControlRoom(game);
    case Screen::CaptainsLog: captainsLogScreen(game);
    case Screen::Radar: radarScreen(game);
    case Screen::DamageReport: damageReport(game);
    case Screen::OceanChart: oceanChart(game);
    case Screen::AreaChart: areaChart(game);
    case Screen::GameControl: gameControl(game);
    case Screen::Loss: lossSequence(game);
    case Screen::EndOfGame: endOfGame(game);
    case Screen::ProgramEnd: endProgram(game);
  }
  throw ProgramEnd{};
}

namespace {

// The one top-level loop: every screen ends by switching to the next one, which unwinds
// the screen it leaves.
int runScreens(Game& game) {
  try {
    startDisplay(game.platform);
    Screen next = Screen::NewGame;
    for (;;) {
      try {
        runScreen(game, next);
      } catch (const ScreenSwitch& change) {
        next = change.next;
      }
    }
  } catch (const ProgramEnd&) {
  } catch (const GameError& error) {
    showFatalError(game.platform, error.what());
    return 1;
  }
  return 0;
}

}  // namespace

// The control room's panel is installed for the world to mark while the program runs.
int runProgram(Game& game) {
  ControlRoomPanelMarks panel(game);
  game.panelMarks = &panel;
  const int status = runScreens(game);
  game.panelMarks = &PanelMarks::none();
  return status;
}

}  // namespace subpatrol
