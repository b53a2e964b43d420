#pragma once
// The wall clock as the game reads it: "HH:MM:SS" and "MM-DD-YYYY".
#include <optional>
#include <string>

#include "platform/host.h"

namespace subpatrol {

// The civil time `seconds` after `start` (seconds may be fractional; they are cut to whole).
WallTime advanceWallTime(const WallTime& start, double seconds);

std::string formatClock(const WallTime& time);  // "HH:MM:SS"
std::string formatDate(const WallTime& time);   // "MM-DD-YYYY"

// The same read back; nothing for text that is not a time or date of the calendar. A
// time's date fields, and a date's time fields, are left at their defaults.
std::optional<WallTime> parseClock(const std::string& text);
std::optional<WallTime> parseDate(const std::string& text);

}  // namespace subpatrol
