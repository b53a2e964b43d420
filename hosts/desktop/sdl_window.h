#pragma once
// The game's window: shows the 320 x 200 frame at the 4:3 shape of the monitor, scaled as
// the player chose, the frame's border colour around it. It can show another picture over
// the game's for a while (the key card, a question) and then the game's again.
#include <SDL.h>

#include <memory>
#include <string>

#include "desktop/sdl_host.h"
#include "headless/png_file.h"
#include "platform/host.h"

namespace subpatrol {

class SdlWindow {
 public:
  explicit SdlWindow(const DesktopOptions& options);
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  // The game's picture; while another is shown over it, it is kept for later.
  void show(const Frame& frame);
  // A picture in place of the game's, until showGame().
  void showOver(const Frame& picture);
  void showGame();
  // The game's last picture (blank before the first).
  const Frame& gameFrame() const { return *game_; }
  // Draws again, as after a resize or when the window was uncovered.
  void refresh();

  void toggleFullscreen();
  bool fullscreen() const;
  // The window's size on the desktop, when it is not full screen.
  WindowSize size() const;
  void setTitle(const std::string& title);
  std::string title() const { return SDL_GetWindowTitle(window_); }
  void setIcon(const RgbImage& icon);
  WindowPicture capture();

 private:
  void upload(const Frame& frame);
  void draw();
  SDL_Texture* blocksOf(int width, int height);

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;  // the picture, one texel a pixel
  SDL_Texture* blocks_ = nullptr;   // the picture in whole blocks, for the sharp mode
  int blocksWidth_ = 0, blocksHeight_ = 0;
  Scaling scaling_;
  std::unique_ptr<Frame> game_ = std::make_unique<Frame>();
  std::uint32_t border_ = 0;
  bool hasFrame_ = false;
  bool showingGame_ = true;
};

}  // namespace subpatrol
