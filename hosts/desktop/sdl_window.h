#pragma once
// The game's window: shows the 320 x 200 frame with sharp pixels at the 4:3 shape of the
// monitor, the frame's border colour around it.
#include <SDL.h>

#include "desktop/sdl_host.h"
#include "platform/host.h"

namespace subpatrol {

class SdlWindow {
 public:
  explicit SdlWindow(const DesktopOptions& options);
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  void show(const Frame& frame);
  // Draws the last frame again, as after a resize or when the window was uncovered.
  void refresh();
  void toggleFullscreen();
  WindowPicture capture();

 private:
  void draw();

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  std::uint32_t border_ = 0;
  bool hasFrame_ = false;
};

}  // namespace subpatrol
