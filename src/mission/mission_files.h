#pragma once
// The scenario files: the silhouettes (TOP<t>), the sea's landmarks (MAP) and the vessels
// of a mission (COURSE<n>), read into the game state. The orders texts (ORDER<n>) are
// read by the radio room.
#include <array>
#include <string>

#include "platform/data_files.h"
#include "state/game_state.h"

namespace subpatrol {

// File slots the scenario files use.
inline constexpr int kScenarioSlot = 1;
inline constexpr int kMapSlot = 3;

// A prefix and a number without blanks or leading zeros: ("ORDER", 7) gives "ORDER7".
std::string scenarioFileName(const std::string& prefix, int number);

// The coast drawings the area chart uses, indexed by a square's outline index.
extern const std::array<const char*, 4> kLandOutlines;

void loadSilhouettes(DataFiles& files, GameState& state);
void loadMap(DataFiles& files, GameState& state);
// Leaves the course file open in slot 1; the radio room closes it with the next orders.
void loadCourse(DataFiles& files, GameState& state, int ordersNumber);

}  // namespace subpatrol
