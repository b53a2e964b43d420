#include "log/end_of_game.h"

#include <cmath>

#include "log/captains_log.h"
#include "platform/game_error.h"
#include "state/codes.h"
#include "state/screens.h"

namespace subpatrol {
namespace {

// 103 short tones climbing from 37 Hz to 179 Hz, then silence.
void rumble(Game& game) {
  for (int f = 1400; f <= 32000; f += 300) {
    const double frequency = std::round(std::sqrt(static_cast<double>(f)));
    game.platform.playTone(frequency, 0.05 * game.state.soundOn);
  }
  game.platform.playTone(37, 0);
}

// Another screen is shown: bands of sea cover it from the bottom up.
void floodOtherScreen(Game& game) {
  for (int y = 199; y >= 4; y -= 3) {
    game.display.fillBox(0, y, 319, y - 4, 2);
    rumble(game);
    game.platform.checkEvents();  // with sound off the rumble does not wait
  }
}

void crack(Game& game, int x, int y, const char* script) {
  game.display.setPixel(x, y, 3);
  game.platform.drawScript(script);
}

constexpr const char* kSideCrack =
    "NR7H12U10H5BR40G23D9G8ND8NG6R10F10U4E9NF5H10NL3E12R10BL25H12U8BD33NR3L3G8L7";

// The cracks that appear while the water rises past row y.
void cracksAt(Game& game, int y) {
  switch (y) {
    case 190: return crack(game, 140, 0, "S4C3D5L30G23D32G34D3");
    case 178: return crack(game, 319, 90, "S4C3L20H23U23H34");
    case 155: return crack(game, 87, 35, "S4A0C3R35NE8R4NF23R12");
    case 145: return crack(game, 87, 35, "S4A0C3G12L33NG23H12");
    case 140: return crack(game, 87, 35, "S4A0C3G12D15NG9");
    default: return;
  }
}

// The control room: the periscope glass cracks and the water rises row by row.
void floodControlRoom(Game& game) {
  crack(game, 293, 0, "S4C3G30D20L50G40D7BL13H7U20H20L32H40L20H32");
  crack(game, 32, 140, (std::string("S4C3") + kSideCrack).c_str());
  for (int y = 199; y >= 0; --y) {
    if (y == 170) crack(game, 107, 130, (std::string("S4A2C3") + kSideCrack).c_str());
    if (y % 4 == 0) rumble(game);
    if (y == 188) {
      crack(game, 167, 139,
            "S4A0C3NR7H12U10H5BR40G13D9G8D10NF11L10NG6BR10BF10BU4BE9NF5H10NL3E12R10BL24H13U7BD32NR3"
            "L13NG8NH11");
    }
    game.display.drawLine(0, y, 319, y, 2);
    cracksAt(game, y);
    game.platform.checkEvents();
  }
}

}  // namespace

void endOfGame(Game& game) {
  clearLog(game, false);
  game.display.clearScreen();
  game.display.locate(4, 2);
  game.display.printText("DO YOU WANT DO PLAY AGAIN? (Y/N)");
  game.display.newLine();
  const std::string key = game.platform.waitForKey();
  switchTo(key == "Y" ? Screen::NewGame : Screen::ProgramEnd);
}

void lossSequence(Game& game) {
  game.platform.playTone(37, 0);
  game.platform.playTone(800, 9 * game.state.soundOn);
  if (game.state.awayFromControlRoom == Away::kOnOtherScreen) {
    floodOtherScreen(game);
  } else {
    floodControlRoom(game);
  }
  endOfGame(game);
}

}  // namespace subpatrol
