/*
 * Asks SDL for the window's X11 display and window, then reads the minimum size from its
 * window-manager normal hints; windows not on X11 give nothing.
 */
#include "desktop_x11_hints.h"

#include <SDL_syswm.h>
#include <X11/Xutil.h>

namespace subpatrol::testing {

std::optional<WindowSize> hintedMinimumSize(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return std::nullopt;
  XSizeHints hints{};
  long supplied = 0;
  // A failed read and hints without the PMinSize flag both yield the empty size.
  if (XGetWMNormalHints(info.info.x11.display, info.info.x11.window, &hints, &supplied) == 0 ||
      (hints.flags & PMinSize) == 0) {
    return WindowSize{};
  }
  return WindowSize{hints.min_width, hints.min_height};
}

}  // namespace subpatrol::testing
