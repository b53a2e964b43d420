#pragma once
// What the window manager reads from the window: kept apart, as X11's headers define
// names (None, Status) that clash with GoogleTest's.
#include <SDL.h>

#include <optional>

#include "window_options.h"

namespace subpatrol::testing {

// The smallest size in the window's hints; {0, 0} when they give none, nothing off X11.
std::optional<WindowSize> hintedMinimumSize(SDL_Window* window);

}  // namespace subpatrol::testing
