#include "stations/charts.h"

#include <array>

#include "platform/keyboard.h"
#include "state/codes.h"
#include "state/screens.h"

namespace subpatrol {
namespace {

constexpr std::array<int, 3> kChartOffEvents{2, 4, 8};

}  // namespace

void switchOffChartEvents(Game& game) {
  for (const int n : kChartOffEvents) game.platform.keyboard.disableKeyEvent(n);
}

void leaveChart(Game& game) {
  for (const int n : kChartOffEvents) game.platform.keyboard.enableKeyEvent(n);
  game.display.clearScreen();
  game.display.setColours(8, 1);
  game.state.awayFromControlRoom = Away::kInControlRoom;
  switchTo(Screen::ControlRoom);
}

}  // namespace subpatrol
