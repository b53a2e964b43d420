/*
 * Turns three key events off while a chart shows, and back on on the way out to the control room.
 */
#include "stations/charts.h"

#include <array>

#include "mission/command_keys.h"
#include "platform/keyboard.h"

namespace subpatrol {
namespace {

// One list for both functions, so leaveChart re-enables exactly the events switchOffChartEvents
// disabled.
constexpr std::array<int, 3> kChartOffEvents{2, 4, 8};

}  // namespace

void switchOffChartEvents(Game& game) {
  for (const int n : kChartOffEvents) game.platform.keyboard.disableKeyEvent(n);
}

void leaveChart(Game& game) {
  for (const int n : kChartOffEvents) game.platform.keyboard.enableKeyEvent(n);
  returnToControlRoom(game);
}

}  // namespace subpatrol
