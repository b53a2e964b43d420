#include "state/program.h"

#include <cstdio>

#include "platform/game_error.h"
#include "platform/keyboard.h"

namespace subpatrol {
namespace {

constexpr char kEscape = 27;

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
    while (platform.pollKey().empty()) platform.idle();
  } catch (const ProgramEnd&) {
  }
}

// The program ends in the 640 x 200 mode.
void endProgram(Platform& platform) {
  platform.display.setHighResolutionMode();
  platform.presentNow();
}

}  // namespace

void startProgram(Platform& platform) {
  Display& display = platform.display;
  display.setGraphicsMode();
  display.setTextMode(40);
  display.setCursorShape(true, 6, 7);
  display.setGraphicsMode();
  display.setColours(8, 1);
  display.clearScreen();
  // The control room joins here; until then the program waits for ESC.
  while (platform.pollKey() != std::string(1, kEscape)) platform.idle();
  endProgram(platform);
}

int runProgram(Platform& platform) {
  try {
    startProgram(platform);
  } catch (const ProgramEnd&) {
  } catch (const GameError& error) {
    showFatalError(platform, error.what());
    return 1;
  }
  return 0;
}

}  // namespace subpatrol
