#pragma once
// The wall clock as the game reads it: "HH:MM:SS" and "MM-DD-YYYY".
#include <string>

#include "platform/host.h"

namespace subpatrol {

// The civil time `seconds` after `start` (seconds may be fractional; they are cut to whole).
WallTime advanceWallTime(const WallTime& start, double seconds);

std::string formatClock(const WallTime& time);  // "HH:MM:SS"
std::string formatDate(const WallTime& time);   // "MM-DD-YYYY"

}  // namespace subpatrol
