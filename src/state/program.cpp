#include "state/program.h"

#include <cstdio>

#include "control_room/panel_marks.h"
#include "log/game_control.h"
#include "log/log_screen.h"
#include "mission/area_chart.h"
#include "platform/game_error.h"
#include "platform/keyboard.h"
#include "state/screens.h"
#include "state/start_up.h"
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

[[noreturn]] void run(Game& game, Screen screen) {
  switch (screen) {
    case Screen::NewGame: startNewGame(game);
    case Screen::ControlRoom: controlRoom(game);
    case Screen::CaptainsLog: captainsLogScreen(game);
    case Screen::Radar: radarScreen(game);
    case Screen::DamageReport: damageReport(game);
    case Screen::OceanChart: oceanChart(game);
    case Screen::AreaChart: areaChart(game);
    case Screen::GameControl: gameControl(game);
  }
  throw ProgramEnd{};
}

}  // namespace

// The one top-level loop: every screen ends by switching to the next one, which unwinds
// the screen it leaves.
int runProgram(Game& game) {
  ControlRoomPanelMarks panel(game);
  game.panelMarks = &panel;
  try {
    startDisplay(game.platform);
    Screen next = Screen::NewGame;
    for (;;) {
      try {
        run(game, next);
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

}  // namespace subpatrol
