#pragma once
// The screens of the game. A screen never returns to the one it came from: leaving it
// throws a ScreenSwitch that unwinds everything in progress to the one top-level loop,
// which then runs the next screen. So no code of an abandoned screen runs afterwards.
namespace subpatrol {

enum class Screen {
  NewGame,      // startNewGame: a cleared game, the orders, then the control room
  ControlRoom,  // enterControlRoom: the panel and the main loop
};

struct ScreenSwitch {
  Screen next;
};

[[noreturn]] inline void switchTo(Screen next) { throw ScreenSwitch{next}; }

}  // namespace subpatrol
