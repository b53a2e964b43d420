#pragma once
// The screens of the game. A screen never returns to the one it came from: leaving it
// throws a ScreenSwitch that unwinds everything in progress to the one top-level loop,
// which then runs the next screen. So no code of an abandoned screen runs afterwards.
namespace subpatrol {

enum class Screen {
  NewGame,       // a cleared game, the orders, then the control room
  ControlRoom,   // enterControlRoom: the panel and the main loop
  CaptainsLog,   // the command key L: the ships sunk and the missions completed
  Radar,         // the key F6: the radar scope, with the world running behind it
  DamageReport,  // the command key R: the cutaway of the boat and the damage lamps
  OceanChart,    // the command key C: the whole sea and the track, the world running
  AreaChart,     // the command key Q: the current map square, the world running
  GameControl,   // the command key Tab: difficulty, sound, time of day, the log reset
  Loss,          // the boat is lost: the water comes in, then the end of the game
  EndOfGame,     // the log is cleared and the player may play again
  ProgramEnd,    // Esc, or no other game: the 640 x 200 mode, and the program ends
};

struct ScreenSwitch {
  Screen next;
};

[[noreturn]] inline void switchTo(Screen next) { throw ScreenSwitch{next}; }

}  // namespace subpatrol
