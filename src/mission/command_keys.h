#pragma once
// The command keys every key-reading screen passes its keys to: R damage report, 5 stop
// turning and diving, C ocean chart, L captain's log, M radio room, Q area chart, Esc end
// of the program, Tab game control. A key that opens a screen does not return.
#include <string>

#include "state/game.h"

namespace subpatrol {

void commandKeys(Game& game, const std::string& key);
// The same without "R", for the radar screen, which gives R a meaning of its own.
void commandKeysNoReport(Game& game, const std::string& key);

}  // namespace subpatrol
