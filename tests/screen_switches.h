#pragma once
// Runs a piece of the game as the program would go on after it when the game ends: the
// loss of the boat, the end of the game and the program's end run as the screens they are.
#include <functional>

#include "program/program.h"
#include "state/screens.h"

namespace subpatrol::testing {

inline bool endsTheGame(Screen screen) {
  return screen == Screen::Loss || screen == Screen::EndOfGame || screen == Screen::ProgramEnd;
}

// Returns when `call` returns; throws ProgramEnd when the program ends, and the
// ScreenSwitch to any other screen (a new game among them) on to the caller.
inline void playOn(Game& game, const std::function<void()>& call) {
  Screen next;
  try {
    call();
    return;
  } catch (const ScreenSwitch& change) {
    next = change.next;
  }
  while (endsTheGame(next)) {
    try {
      runScreen(game, next);
    } catch (const ScreenSwitch& change) {
      next = change.next;
    }
  }
  switchTo(next);
}

}  // namespace subpatrol::testing
