/*
 * Routes command keys to screens: commandKeys and commandKeysNoReport compare the key with each
 * command in turn and switch screens on a match. A key that opens a screen does not return, so
 * only 5 or an unmatched key comes back to the caller. waitForCommandKey polls until a key
 * arrives. The return paths clear the screen in the control room's colours and set
 * awayFromControlRoom back to the control room.
 */
#include "mission/command_keys.h"

#include "mission/radio_room.h"
#include "state/codes.h"
#include "state/screens.h"
#include "state/shared_rules.h"

namespace subpatrol {
namespace {

constexpr char kEscape = 27;
constexpr char kTab = 9;

// "M": new orders, then the control room, from whichever screen the key was pressed on.
[[noreturn]] void newOrders(Game& game) {
  radioRoom(game);
  game.display.clearScreen();
  switchTo(Screen::ControlRoom);
}

}  // namespace

std::string pollCommandKey(Game& game) { return game.platform.pollKeyThatMayEnd(); }

std::string waitForCommandKey(Game& game) {
  for (;;) {
    game.platform.passBoundary();
    std::string key = pollCommandKey(game);
    if (!key.empty()) return key;
    game.platform.idle();
  }
}

void clearForControlRoom(Game& game) {
  game.display.clearScreen();
  game.display.setColours(8, 1);
  game.state.awayFromControlRoom = Away::kInControlRoom;
}

void returnToControlRoom(Game& game) {
  clearForControlRoom(game);
  switchTo(Screen::ControlRoom);
}

void commandKeys(Game& game, const std::string& key) {
  if (key == "R") switchTo(Screen::DamageReport);
  commandKeysNoReport(game, key);
}

void commandKeysNoReport(Game& game, const std::string& key) {
  if (key == "5") return stopTurningAndDiving(game.state);  // the screen goes on
  if (key == "C") switchTo(Screen::OceanChart);
  if (key == "L") switchTo(Screen::CaptainsLog);
  if (key == "M") newOrders(game);
  if (key == "Q") switchTo(Screen::AreaChart);
  if (!key.empty() && key[0] == kEscape) switchTo(Screen::ProgramEnd);
  if (!key.empty() && key[0] == kTab) switchTo(Screen::GameControl);
}

}  // namespace subpatrol
