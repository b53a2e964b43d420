#pragma once
// GameState: the one record of every game variable. Numbers are single-precision reals;
// arrays are indexed from 1 as the game counts (index 0 is unused). The whole record is
// cleared at every new game.
#include <array>
#include <string>

namespace subpatrol {

inline constexpr int kEntityCount = 8;   // 1 landmark, 2 tender, 3-8 ships
inline constexpr int kSquareCount = 20;  // map squares
inline constexpr int kWaypointCount = 7;
inline constexpr int kAspectCount = 16;
inline constexpr int kEntityTypeCount = 8;

using EntityArray = std::array<float, kEntityCount + 1>;

struct GameState {
  // Scenario tables.
  std::array<std::array<std::string, kAspectCount>, kEntityTypeCount + 1> silhouettes;  // [type][aspect]
  std::array<std::string, 4> landOutlines;
  std::array<std::array<float, 7>, kSquareCount + 1> mapSquares;  // [square][field 1-6]
  // courseTable[entity 2-8][waypoint 1-7][plane 1 east, 2 north, 3 leg speed]
  std::array<std::array<std::array<float, 4>, kWaypointCount + 1>, kEntityCount + 1> courseTable{};
  float rendezvousSquare = 0;
  float requiredTimeOfDay = 0;
  float lastTargetShip = 0;

  // Entities.
  EntityArray entityType{};
  EntityArray entityX{};
  EntityArray entityY{};
  EntityArray entityTargetX{};
  EntityArray entityTargetY{};
  EntityArray entityWaypoint{};
};

// The fields of a map square's row in mapSquares.
enum MapSquareField { kLandmarkX = 1, kLandmarkY, kRadiusX, kRadiusY, kOutlineIndex, kOutlineScale };

}  // namespace subpatrol
