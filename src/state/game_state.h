#pragma once
// GameState: the one record of every game variable. Numbers are single-precision reals;
// arrays are indexed from 1 as the game counts (index 0 is unused unless said otherwise).
// The whole record is cleared at every new game.
#include <array>
#include <string>

#include "state/codes.h"

namespace subpatrol {

inline constexpr int kEntityCount = 8;   // 1 landmark, 2 tender, 3-8 ships
inline constexpr int kSquareCount = 20;  // map squares
inline constexpr int kWaypointCount = 7;
inline constexpr int kAspectCount = 16;
inline constexpr int kEntityTypeCount = 8;
inline constexpr int kCompartmentCount = 8;
inline constexpr int kTubeCount = 4;

using EntityArray = std::array<float, kEntityCount + 1>;
using TubeArray = std::array<float, kTubeCount + 1>;
inline constexpr int kExplosionEdgeCount = 12;
inline constexpr int kMostDebris = 60;
using DebrisArray = std::array<float, kMostDebris + 1>;

struct GameState {
  // Settings and the screen in charge.
  float soundOn = 0;
  float timeOfDay = 0;
  float awayFromControlRoom = 0;
  float difficulty = 0;
  std::string lastKey;

  // Own ship.
  float subX = 0, subY = 0;
  float heading = 0;
  float speed = 0, orderedSpeed = 0;
  float rudder = 0, turnRate = 0;
  float depth = 0, diveRate = 0;
  float propulsion = 0;
  float fuel = 0, battery = 0, oxygen = 0;
  float torpedoesLeft = 0, tubesReady = 0;
  float squareOffsetX = 0, squareOffsetY = 0;

  // Periscope window.
  float periscopeRaised = 0;
  float horizonRow = 0;
  float scopeBearing = 0, scopeSide = 0;
  float sectorUpper1 = 0, sectorLower1 = 0, sectorUpper2 = 0, sectorLower2 = 0;
  float lastViewSignature = 0;

  // Damage.
  float damageTally = 0;
  std::array<float, kCompartmentCount + 1> compartmentDamaged{};  // 1 radio room .. 8 conning tower
  float clockSecond = 0, lastAlarmSecond = 0;

  // Instruments as last drawn.
  float depthNeedleX = 0, depthNeedleY = 0;
  float speedNeedleX = 0, speedNeedleY = 0;
  float headingNeedleX = 0, headingNeedleY = 0;
  float fuelLampLit = 0, batteryLampLit = 0;
  float headingRedrawCount = 0;

  // Entities: 1 the landmark of the current square, 2 the tender, 3-8 ships.
  EntityArray entityX{}, entityY{};
  EntityArray entityType{};
  EntityArray entitySpeed{}, entityHeading{}, entityWaypoint{};
  EntityArray entityTargetX{}, entityTargetY{};
  EntityArray entityRange{}, entityBearing{}, entityRelBearing{};
  EntityArray entityAspect{}, entitySize{}, entityScreenX{};
  float visibleCount = 0;
  EntityArray visibleList{};
  std::array<float, kEntityCount + 1> viewSum{};  // element 0 holds 0; element 8 is the signature

  // Torpedoes, one record per tube.
  TubeArray torpedoX{}, torpedoY{}, torpedoSpeed{}, torpedoHeading{}, torpedoRun{}, torpedoSpent{};
  float lastTube = 0;

  // The last torpedo explosion watched through the periscope: the column's screen column,
  // height, height step and unit width, its edges E1-E12, and the debris thrown up (top
  // point, the two feet on the waterline, and the fragment that falls).
  float explosionX = 0, explosionHeight = 0, explosionStep = 0, explosionWidth = 0;
  std::array<float, kExplosionEdgeCount + 1> explosionEdge{};
  float debrisCount = 0;
  DebrisArray debrisTopX{}, debrisTopY{}, debrisLeftFootX{}, debrisRightFootX{};
  DebrisArray fragmentX{}, fragmentY{};

  // Alert.
  float alertTimer = 0, lastPingSecond = 0;

  // Radar: where the sweep line points; it goes on from there the next time the screen opens.
  float radarSweepAngle = 0;

  // Map square.
  float currentSquare = 0;
  float landmarkRadiusX = 0, landmarkRadiusY = 0;
  float landmarkOutline = 0, landmarkScale = 0;

  // Scenario tables.
  std::array<std::array<std::string, kAspectCount>, kEntityTypeCount + 1> silhouettes;  // [type][aspect]
  std::array<std::string, 4> landOutlines;
  std::array<std::array<float, 7>, kSquareCount + 1> mapSquares{};  // [square][field 1-6]
  // courseTable[entity 2-8][waypoint 1-7][plane 1 east, 2 north, 3 leg speed]
  std::array<std::array<std::array<float, 4>, kWaypointCount + 1>, kEntityCount + 1> courseTable{};

  // Mission.
  float rendezvousSquare = 0, requiredTimeOfDay = 0, lastTargetShip = 0;
  float convoyMissionDone = 0, convoyTally = 0;
};

// The fields of a map square's row in mapSquares.
enum MapSquareField { kLandmarkX = 1, kLandmarkY, kRadiusX, kRadiusY, kOutlineIndex, kOutlineScale };

}  // namespace subpatrol
