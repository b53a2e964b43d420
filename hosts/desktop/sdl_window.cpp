#include "desktop/sdl_window.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "desktop/picture_rect.h"

namespace subpatrol {
namespace {

[[noreturn]] void fail(const char* what) {
  throw std::runtime_error(std::string(what) + ": " + SDL_GetError());
}

Uint8 channel(std::uint32_t rgb, int shift) { return static_cast<Uint8>((rgb >> shift) & 0xFF); }

}  // namespace

SdlWindow::SdlWindow(const DesktopOptions& options) {
  const int scale = std::max(1, options.scale);
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_ = SDL_CreateWindow("subpatrol", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             320 * scale, 240 * scale, flags);
  if (window_ == nullptr) fail("cannot open the window");
  SDL_SetWindowMinimumSize(window_, 320, 240);
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");  // sharp pixels
  renderer_ = SDL_CreateRenderer(window_, -1, 0);
  if (renderer_ == nullptr) fail("cannot draw in the window");
  texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                               Frame::kWidth, Frame::kHeight);
  if (texture_ == nullptr) fail("cannot make the picture texture");
  SDL_SetTextureScaleMode(texture_, SDL_ScaleModeNearest);
  // The frame's pixels carry no alpha: copy them as they are.
  SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
  SDL_ShowCursor(options.fullscreen ? SDL_DISABLE : SDL_ENABLE);
  refresh();
}

SdlWindow::~SdlWindow() {
  if (texture_ != nullptr) SDL_DestroyTexture(texture_);
  if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
  if (window_ != nullptr) SDL_DestroyWindow(window_);
}

void SdlWindow::show(const Frame& frame) {
  SDL_UpdateTexture(texture_, nullptr, frame.pixels.data(),
                    Frame::kWidth * static_cast<int>(sizeof(std::uint32_t)));
  border_ = frame.border;
  hasFrame_ = true;
  refresh();
}

void SdlWindow::refresh() {
  draw();
  SDL_RenderPresent(renderer_);
}

void SdlWindow::draw() {
  SDL_SetRenderDrawColor(renderer_, channel(border_, 16), channel(border_, 8), channel(border_, 0),
                         SDL_ALPHA_OPAQUE);
  SDL_RenderClear(renderer_);
  if (!hasFrame_) return;
  int width = 0;
  int height = 0;
  SDL_GetRendererOutputSize(renderer_, &width, &height);
  const PictureRect rect = pictureRect(width, height);
  const SDL_Rect target{rect.x, rect.y, rect.width, rect.height};
  SDL_RenderCopy(renderer_, texture_, nullptr, &target);
}

void SdlWindow::toggleFullscreen() {
  const bool fullscreen = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
  SDL_SetWindowFullscreen(window_, fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  SDL_ShowCursor(fullscreen ? SDL_ENABLE : SDL_DISABLE);
  refresh();
}

// Reads the drawing back before it is shown: once shown, the renderer's buffer is not
// ours to read.
WindowPicture SdlWindow::capture() {
  WindowPicture picture;
  SDL_GetRendererOutputSize(renderer_, &picture.width, &picture.height);
  picture.pixels.resize(static_cast<std::size_t>(picture.width) * picture.height);
  draw();
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, picture.pixels.data(),
                           picture.width * static_cast<int>(sizeof(std::uint32_t))) != 0) {
    fail("cannot read the window back");
  }
  SDL_RenderPresent(renderer_);
  for (std::uint32_t& pixel : picture.pixels) pixel &= 0xFFFFFF;
  return picture;
}

}  // namespace subpatrol
