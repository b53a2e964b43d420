#include "mission/radio_room.h"

#include <cstddef>
#include <string>
#include <string_view>

#include "mission/mission_files.h"
#include "mission/morse.h"
#include "platform/rounding.h"
#include "state/codes.h"

namespace subpatrol {
namespace {

constexpr int kOrdersCount = 20;
// From this difficulty on nothing is printed: the orders must be read by ear.
constexpr float kByEarDifficulty = 8;
constexpr double kByEarCharacterPause = 340;
constexpr double kDamageNoticePause = 10000;
constexpr char kHeaderMark = '@';
// The teleprinter: black on light grey, blue border.
constexpr int kInk = 0, kPaper = 7, kBorder = 1;
constexpr int kPromptLineEnds = 5;

void silence(Platform& platform) { platform.playTone(37, 0); }

// Drawn over whatever screen the player came from; nothing else changes.
void showDamageNotice(Game& game) {
  Display& d = game.display;
  d.fillBox(0, 0, 319, 65, 0);
  d.locate(4, 14);
  d.printText("RADIO ROOM");
  d.locate(5, 1);
  d.printText("        REPORTS HEAVY DAMAGE");
  d.locate(6, 1);
  d.printText(std::string(14, ' '));
  d.locate(7, 1);
  d.printText("     NO MESSAGES MAY BE RECEIVED");
  d.newLine();
  game.platform.pause(kDamageNoticePause);
}

int drawOrdersNumber(Game& game) {
  if (game.ordersNumber != 0) return game.ordersNumber;  // chosen on the command line
  return intFloor(game.platform.random() * kOrdersCount) + 1;
}

// The text screen starts white on black like any fresh mode, so the grey band that the
// orders climb on stands out at every visit, not only the first.
void openTeleprinter(Display& d) {
  d.setTextColours(7, 0, 0);
  d.setTextMode(Display::kColumns);
  d.setTextColours(kInk, kPaper, kBorder);
  d.locate(24, 1);
  d.printText(std::string(Display::kColumns, ' '));
  d.newLine();
}

// The title, then the date-time group of the moment the header comes in.
std::string withDateTimeGroup(Platform& platform, std::string_view header) {
  const std::string clock = platform.clockText();
  return std::string(header.substr(1)) + std::string(12, ' ') + "DTG " + platform.dateText().substr(0, 2) +
         "/" + clock.substr(0, 2) + clock.substr(3, 2) + " ZULU";
}

// Letters and digits only; lower case and punctuation pass in silence.
void soundCharacter(Platform& platform, char c) {
  if (c >= 'A' && c <= 'Z') sendMorse(platform, c - 'A' + kLetterACode);
  if (c >= '0' && c <= '9') sendMorse(platform, c - '0' + kDigitZeroCode);
}

void showCharacter(Game& game, char c) {
  if (game.state.difficulty < kByEarDifficulty) {
    game.display.printText(std::string_view(&c, 1));
  } else {
    game.platform.pause(kByEarCharacterPause);
  }
}

// False when a key cut the orders short. The last character of a line is shown but
// never sounded.
bool sendLine(Game& game, std::string_view line) {
  while (!line.empty()) {
    game.platform.checkEvents();
    const char c = line.front();
    showCharacter(game, c);
    line.remove_prefix(1);
    game.platform.passBoundary();  // between two characters a script may type
    game.state.lastKey = game.platform.pollKey();
    if (!game.state.lastKey.empty()) {
      silence(game.platform);
      return false;
    }
    if (!line.empty() && game.state.soundOn == 1) soundCharacter(game.platform, c);
  }
  return true;
}

// Lines run on without a break; only an empty line ends the row (and leaves one blank).
void receiveOrders(Game& game) {
  DataFiles& files = game.platform.files;
  while (!files.atEnd(kScenarioSlot)) {
    std::string line = files.readLine(kScenarioSlot);
    if (!line.empty() && line.front() == kHeaderMark) line = withDateTimeGroup(game.platform, line);
    if (line.empty()) {
      game.display.newLine();
      game.display.newLine();
    } else if (!sendLine(game, line)) {
      return;
    }
  }
}

void awaitKey(Game& game) {
  for (int i = 0; i < kPromptLineEnds; ++i) game.display.newLine();
  game.display.locate(23, 7);
  game.display.printText("(Press any key to continue)");
  game.state.lastKey = game.platform.waitForKey();
}

// Every receipt of orders starts a new mission: new vessels, routes and tasks.
void receiveNewMission(Game& game) {
  DataFiles& files = game.platform.files;
  game.display.clearScreen();
  game.display.setColours(8, 1);
  files.close(kScenarioSlot);  // may still hold the last mission's course
  game.state.convoyMissionDone = 0;
  const int number = drawOrdersNumber(game);
  files.openText(kScenarioSlot, scenarioFileName("ORDER", number));
  openTeleprinter(game.display);
  receiveOrders(game);
  files.close(kScenarioSlot);
  loadCourse(files, game.state, number);
  awaitKey(game);
}

}  // namespace

void radioRoom(Game& game) {
  silence(game.platform);
  if (game.state.compartmentDamaged[Compartment::kRadioRoom] > 0) return showDamageNotice(game);
  receiveNewMission(game);
  game.display.clearScreen();
  game.display.setGraphicsMode();
  game.display.setColours(8, 1);
}

}  // namespace subpatrol
