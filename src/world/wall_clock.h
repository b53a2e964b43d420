#pragma once
// The seconds field of the wall clock, which times the flooding alarm and the sonar ping.
#include <string>

#include "platform/platform.h"

namespace subpatrol {

// The last two characters of "HH:MM:SS" as a number, 0-59.
inline int wallClockSeconds(Platform& platform) {
  const std::string time = platform.clockText();
  return std::stoi(time.substr(time.size() - 2));
}

}  // namespace subpatrol
