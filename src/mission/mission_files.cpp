/*
 * Reads the scenario files into GameState through DataFiles. loadSilhouettes copies the fixed
 * coast scripts and reads one TOP file per entity type, loadMap reads six numbers for each map
 * square, and loadCourse reads a mission's vessels. Each loader opens its slot and reads a fixed
 * count of values in a fixed order, so the files must follow exactly that layout. loadCourse
 * leaves its slot open. scenarioFileName builds every file name.
 */
#include "mission/mission_files.h"

#include "platform/number_format.h"
#include "state/codes.h"

namespace subpatrol {

const std::array<const char*, 4> kLandOutlines = {
    "C0BR1",
    "C3BR9BU1U3HUHU2E2UERF2RFE2U4H2LHLHL4GL4HL6G4D2G5LG2D6FD4GDGDGD2FDF4R3FR3FR4E2R6ER2E4U3ER3E2U2EHUHL4GL"
    "GL2HUEH2L3U2",
    "C3BR26R4U2H4LU2H4U4E2U4H3UL2H4U2EU3H2L7G3D2GDGD2G2L4G3LG3D5GD3GDGDG4L2G3D4F4D9GD2GD4GD3GD3F5R3FR6ER5ER5"
    "E5U4E3UERERERE7UE4UEUEUEU3",
    "C3BR16BU2U2HUHL2HL2GL2H2U2H2LHUE2U3HLHL5GLG2LG2D3GD2G3LGD4F2RFD2FD2FD2G3D2FDF2R5ER2FR3ERE2R2ERE3U2EU3ER"
    "2EU2EU4",
};

std::string scenarioFileName(const std::string& prefix, int number) {
  std::string digits = formatNumber(number);  // the free layout: " 7 "
  // formatNumber pads the digits with one character on each side; erase and pop_back strip both,
  // so 7 gives "7".
  digits.erase(0, 1);
  digits.pop_back();
  return prefix + digits;
}

void loadSilhouettes(DataFiles& files, GameState& state) {
  for (std::size_t i = 0; i < kLandOutlines.size(); ++i) state.landOutlines[i] = kLandOutlines[i];
  for (int type = 1; type <= kEntityTypeCount; ++type) {
    if (type == EntityType::kTender) continue;  // no silhouette file
    files.openText(kScenarioSlot, scenarioFileName("TOP", type));
    // One text item is read for each script slot the type holds.
    for (std::string& script : state.silhouettes[at(type)]) {
      script = files.readText(kScenarioSlot);
    }
    files.close(kScenarioSlot);
  }
}

void loadMap(DataFiles& files, GameState& state) {
  files.openText(kMapSlot, "MAP");
  for (int square = 1; square <= kSquareCount; ++square) {
    for (int field = 1; field <= 6; ++field) {
      state.mapSquares[at(square)][at(field)] = static_cast<float>(files.readNumber(kMapSlot));
    }
  }
  files.close(kMapSlot);
}

namespace {

float nextNumber(DataFiles& files) { return static_cast<float>(files.readNumber(kScenarioSlot)); }

}  // namespace

void loadCourse(DataFiles& files, GameState& state, int ordersNumber) {
  files.openText(kScenarioSlot, scenarioFileName("COURSE", ordersNumber));
  // The file lists every type for entities 2 onward, then every X, then every Y; each start point
  // also becomes the first target, and the waypoint index starts at 0.
  for (std::size_t e = 2; e <= kEntityCount; ++e) state.entityType[e] = nextNumber(files);
  for (std::size_t e = 2; e <= kEntityCount; ++e) {
    state.entityX[e] = nextNumber(files);
    state.entityTargetX[e] = state.entityX[e];
  }
  for (std::size_t e = 2; e <= kEntityCount; ++e) {
    state.entityY[e] = nextNumber(files);
    state.entityTargetY[e] = state.entityY[e];
    state.entityWaypoint[e] = 0;
  }
  // The table is read waypoint by waypoint, then plane 1 to 3, then entity, in the file's order.
  for (std::size_t w = 1; w <= kWaypointCount; ++w) {
    for (std::size_t plane = 1; plane <= 3; ++plane) {
      for (std::size_t e = 2; e <= kEntityCount; ++e) state.courseTable[e][w][plane] = nextNumber(files);
    }
  }
  state.rendezvousSquare = nextNumber(files);
  state.requiredTimeOfDay = nextNumber(files);
  state.lastTargetShip = nextNumber(files);
}

}  // namespace subpatrol
