/*
 * Runs the game-control screen: gameControl clears the screen, disables the keyboard's key events
 * and then loops, drawing the menu, reading an item number and applying it to game.state. Items 1
 * to 3 change difficulty, sound and time of day in place, and item 4 clears the captain's log. The
 * menu is redrawn at the same rows on each pass, so new values overwrite the old ones. An answer
 * outside 1 to 4 leaves for the control room.
 */
#include "log/game_control.h"

#include <algorithm>
#include <cmath>

#include "log/captains_log.h"
#include "mission/command_keys.h"
#include "platform/console_input.h"
#include "platform/keyboard.h"
#include "platform/rounding.h"

namespace subpatrol {
namespace {

constexpr int kValueColumn = 34;
constexpr double kEasiest = 0, kHardest = 9;

void menuLine(Display& display, const char* item, float value) {
  display.printText(item);
  display.locate(display.cursorRow(), kValueColumn);
  display.printNumber(value);
  display.newLine();
}

// Drawn over itself after every change; the answers typed below stay on the screen.
void drawMenu(Game& game) {
  Display& display = game.display;
  const GameState& s = game.state;
  display.locate(6, 1);
  menuLine(display, "     [1] DIFFICULTY LEVEL", s.difficulty);
  menuLine(display, "     [2] SOUND", s.soundOn);
  menuLine(display, "     [3] TIME OF DAY", s.timeOfDay);
  display.printText("     [4] RESET CAPTAIN'S LOG");
  display.newLine();
  display.locate(23, 8);
  display.printText("(Press RETURN to continue)");
}

double askItem(Game& game) {
  game.display.locate(13, 6);
  const double item =
      inputNumbers(game.platform, "NUMBER OF ITEM TO CHANGE", InputMode::QuestionNewLine, 1)[0];
  game.display.locate(13, 32);
  game.display.printText(" ");
  game.display.newLine();
  return item;
}

// Any level from 0 to 9, fractions too.
void askDifficulty(Game& game) {
  game.display.locate(16, 6);
  const double level = inputNumbers(game.platform, "NEW DIFFICULTY LEVEL", InputMode::QuestionNewLine, 1)[0];
  // Levels outside the range are held at the ends: 12 becomes 9 and -3 becomes 0, while 4.5 stays
  // 4.5.
  game.state.difficulty = static_cast<float>(std::clamp(level, kEasiest, kHardest));
}

// 1 becomes 0 and 0 becomes 1, the flag taken as a whole number first.
float toggled(float flag) { return std::fmod(std::round(flag + 1), 2.0f); }

void changeItem(Game& game, int item) {
  GameState& s = game.state;
  switch (item) {
    case 1: return askDifficulty(game);
    case 2: s.soundOn = toggled(s.soundOn); return;
    case 3: s.timeOfDay = toggled(s.timeOfDay); return;
    default: return clearLog(game, false);
  }
}

}  // namespace

void gameControl(Game& game) {
  Display& display = game.display;
  display.clearScreen();
  display.setColours(8, 1);
  for (int n = 1; n <= kKeyEventCount; ++n) game.platform.keyboard.disableKeyEvent(n);
  display.locate(2, 15);
  display.printText("GAME CONTROL");
  display.newLine();
  for (;;) {
    drawMenu(game);
    const double item = askItem(game);
    // The range is tested before rounding, and returnToControlRoom does not return, so changeItem
    // only ever gets 1 to 4.
    if (item < 1 || item > 4) returnToControlRoom(game);
    // Rounding comes after the test: 4.4 becomes 4 and reaches the default case, which clears the
    // log, while 0.7 has already left at the test.
    changeItem(game, roundHalfAway(item));
  }
}

}  // namespace subpatrol
