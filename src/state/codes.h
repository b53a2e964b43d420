#pragma once
// The game's codes: what the numbers kept in GameState's fields and indices stand for.
// GameState keeps them as plain reals; code compares them by these names.
#include <cstddef>

namespace subpatrol {

// The element `index` of one of GameState's arrays, counted as the game counts.
inline std::size_t at(int index) { return static_cast<std::size_t>(index); }

// propulsion: it also multiplies every speed order (off 0, electric 1, diesel 2).
struct Propulsion {
  static constexpr float kOff = 0;
  static constexpr float kElectric = 1;
  static constexpr float kDiesel = 2;
};

// periscopeRaised.
struct Periscope {
  static constexpr float kRaised = 1;
  static constexpr float kLowered = -1;
};

// awayFromControlRoom: which kind of screen is shown.
struct Away {
  static constexpr float kInControlRoom = 0;
  static constexpr float kOnOtherScreen = 1;
};

// The eight compartments, as compartmentDamaged counts them.
struct Compartment {
  static constexpr int kRadioRoom = 1;
  static constexpr int kTorpedoRoom = 2;
  static constexpr int kBatteryRoom = 3;
  static constexpr int kFuelTanks = 4;
  static constexpr int kEngineRoom = 5;
  static constexpr int kPeriscopes = 6;
  static constexpr int kControlRoom = 7;
  static constexpr int kConningTower = 8;
};

// The slots of the entity arrays: the current square's landmark, the tender, then ships.
struct EntitySlot {
  static constexpr int kLandmark = 1;
  static constexpr int kTender = 2;
  static constexpr int kFirstShip = 3;
};

// entityType: it chooses an entity's silhouettes and behaviour. Types 3-6 are merchants.
struct EntityType {
  static constexpr int kLandmark = 1;
  static constexpr int kTender = 2;        // has no silhouette file
  static constexpr int kLastMerchant = 6;  // every type above is an escort
  static constexpr int kSmallHull = 7;     // the small escort, with a size and a hull of its own
};

}  // namespace subpatrol
