#include "log/log_screen.h"

#include <string>

#include "log/captains_log.h"
#include "mission/command_keys.h"
#include "platform/console_input.h"
#include "state/screens.h"

namespace subpatrol {
namespace {

// A 15-character label, then a number right-aligned in six columns.
constexpr const char* kTotalFormat = "\\             \\######";
// Every sinking is shown in the year of the patrol; only its month and day are the real ones.
constexpr const char* kYearShown = "1943";
constexpr std::size_t kMonthAndDay = 6;  // "MM-DD-"

// The flag at the top centre: stripes, and a canton with rows of stars.
void drawFlag(Display& display) {
  display.fillBox(125, 0, 165, 24, 3);
  for (int y = 0; y <= 24; y += 2) display.drawLine(125, y, 165, y, 2);
  display.fillBox(125, 0, 144, 13, 1);
  for (int y = 2; y <= 12; y += 2) {
    const bool oddColumns = y % 4 == 2;  // rows 2, 6 and 10
    for (int x = oddColumns ? 127 : 126; x <= (oddColumns ? 141 : 142); x += 2) {
      display.setPixel(x, y, 3);
    }
  }
}

// The list starts on row 11.
void printHeading(Display& display) {
  display.locate(5, 12);
  display.printText("CAPTAIN'S LOG");
  display.newLine();
  display.newLine();
  display.newLine();
  display.printText("SHIP          TONNAGE       DATE SUNK");
  display.newLine();
  display.printText("_____________________________________");
  display.newLine();
  display.newLine();
}

void printEntry(Display& display, const LogEntry& entry) {
  display.printText(entry.shipName);
  display.printUsing("######", entry.tonnage);
  display.printText("      ");
  display.printText(entry.dateSunk.substr(0, kMonthAndDay));
  display.printText(kYearShown);
  display.newLine();
}

void printTotal(Display& display, const char* label, float value) {
  display.printUsing(kTotalFormat, label, value);
  display.newLine();
}

// A long list scrolls the flag and the heading off the top, as any text output would.
void drawLog(Game& game) {
  Display& display = game.display;
  display.clearScreen();
  display.setColours(9, 1);
  game.platform.playTone(37, 0);  // silences whatever was sounding
  drawFlag(display);
  printHeading(display);
  const LogContents log = readLog(game);
  float ships = 0, tonnage = 0;
  for (const LogEntry& entry : log.entries) {
    printEntry(display, entry);
    ships += 1;
    tonnage += static_cast<float>(entry.tonnage);
  }
  display.newLine();
  printTotal(display, "SHIPS SUNK      ", ships);
  printTotal(display, "TOTAL TONNAGE   ", tonnage);
  display.newLine();
  display.printText("MISSIONS");
  display.newLine();
  printTotal(display, "COMPLETED       ", static_cast<float>(log.missionsCompleted));
}

void waitToContinue(Game& game) {
  game.display.newLine();
  game.display.printText("      (Press any key to continue)");
  game.state.lastKey = game.platform.waitForKey();
  clearForControlRoom(game);
}

}  // namespace

void showLog(Game& game, bool fromLogFull) {
  if (!fromLogFull) captainsLogScreen(game);
  drawLog(game);
  waitToContinue(game);
}

void captainsLogScreen(Game& game) {
  drawLog(game);
  game.state.lastKey = waitForCommandKey(game);
  commandKeys(game, std::string(game.state.lastKey));
  returnToControlRoom(game);
}

// Runs over whatever screen was shown when the ship sank.
void logFull(Game& game) {
  Display& display = game.display;
  display.fillBox(0, 0, 319, 60, 0);
  display.locate(2, 7);
  display.printText("LAST SHIP IN LOG LIST SUNK");
  display.locate(4, 1);
  display.printText("DO YOU WISH TO REVIEW BEFORE DELETION");
  // Only an upper-case Y counts as yes.
  const bool review = inputLine(game.platform, "", InputMode::QuestionStay).starts_with('Y');
  if (review) showLog(game, true);
  display.locate(6, 15);
  display.printText("LOG CLEARED");
  display.newLine();
  clearLog(game, true);
  if (review) switchTo(Screen::ControlRoom);
}

}  // namespace subpatrol
