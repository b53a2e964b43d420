#pragma once
// The command keys every key-reading screen passes its keys to: R damage report, 5 stop
// turning and diving, C ocean chart, L captain's log, M radio room, Q area chart, Esc end
// of the program, Tab game control. A key that opens a screen does not return. And the way
// back from a screen to the control room.
#include <string>

#include "state/game.h"

namespace subpatrol {

void commandKeys(Game& game, const std::string& key);

// The next key for the command keys, "" when none. An Esc that the player takes back when
// the host asks is no key at all, so the screen goes on where it was.
std::string pollCommandKey(Game& game);
// Waits for such a key.
std::string waitForCommandKey(Game& game);
// The same without "R", for the radar screen, which gives R a meaning of its own.
void commandKeysNoReport(Game& game, const std::string& key);

// A screen hands the picture back: cleared in the control room's colours, the control
// room shown again.
void clearForControlRoom(Game& game);
// The same, then the control room.
[[noreturn]] void returnToControlRoom(Game& game);

}  // namespace subpatrol
