#pragma once
// Drawing scripts: command strings that move the display's pen in unit steps.
// The pen (position, colour, scale, angle) lives in the Display and persists between
// scripts. An unknown command or a value out of range is an illegal function call.
#include <string_view>

#include "platform/display.h"

namespace subpatrol {

void drawScript(Display& display, std::string_view script);

}  // namespace subpatrol
