/*
 * Draws the game in an SDL window: each frame is uploaded into a 320 x 200 streaming texture, and
 * draw clears the whole output to the frame's border colour before copying the picture into the
 * rectangle placePicture gives for the output size. In the sharp mode the texture is first
 * enlarged into whole blocks by repeating pixels into a render-target texture, which the final
 * copy then stretches smoothly. show keeps the latest game frame even while showOver puts another
 * picture up, so showGame returns to the current game. capture draws, reads the output back and
 * presents it.
 */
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

// 0x123456 with shift 16 gives 0x12, with shift 0 gives 0x56.
Uint8 channel(std::uint32_t rgb, int shift) { return static_cast<Uint8>((rgb >> shift) & 0xFF); }

WindowSize startingSize(const DesktopOptions& options) {
  // The 1024 x 768 start stays when SDL_GetDisplayUsableBounds leaves the rectangle as it was.
  SDL_Rect desktop{0, 0, 1024, 768};
  SDL_GetDisplayUsableBounds(0, &desktop);
  if (!options.windowSize) return firstWindowSize(desktop.w, desktop.h, options.scaling);
  // std::clamp needs its upper bound at least the lower one, so a desktop smaller than the
  // smallest window yields the smallest window.
  return {std::clamp(options.windowSize->width, kSmallestWindow.width,
                     std::max(desktop.w, kSmallestWindow.width)),
          std::clamp(options.windowSize->height, kSmallestWindow.height,
                     std::max(desktop.h, kSmallestWindow.height))};
}

SDL_Texture* makeTexture(SDL_Renderer* renderer, int access, int width, int height, SDL_ScaleMode mode) {
  SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, access, width, height);
  if (texture == nullptr) return nullptr;
  SDL_SetTextureScaleMode(texture, mode);
  // The frame's pixels carry no alpha: copy them as they are.
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
  return texture;
}

}  // namespace

SdlWindow::SdlWindow(const DesktopOptions& options) : scaling_(options.scaling) {
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  const WindowSize size = startingSize(options);
  window_ = SDL_CreateWindow("subpatrol", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width,
                             size.height, flags);
  if (window_ == nullptr) fail("cannot open the window");
  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_TARGETTEXTURE);
  // Without render targets the sharp mode falls back on stretching the frame texture directly.
  if (renderer_ == nullptr) renderer_ = SDL_CreateRenderer(window_, -1, 0);
  if (renderer_ == nullptr) fail("cannot draw in the window");
  // After the renderer, which may make the window anew without the window manager's hints.
  SDL_SetWindowMinimumSize(window_, kSmallestWindow.width, kSmallestWindow.height);
  texture_ = makeTexture(renderer_, SDL_TEXTUREACCESS_STREAMING, Frame::kWidth, Frame::kHeight,
                         SDL_ScaleModeNearest);
  if (texture_ == nullptr) fail("cannot make the picture texture");
  SDL_ShowCursor(options.fullscreen ? SDL_DISABLE : SDL_ENABLE);
  // No frame yet, so this clears the window to the border colour alone.
  refresh();
}

SdlWindow::~SdlWindow() {
  if (blocks_ != nullptr) SDL_DestroyTexture(blocks_);
  if (texture_ != nullptr) SDL_DestroyTexture(texture_);
  if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
  if (window_ != nullptr) SDL_DestroyWindow(window_);
}

void SdlWindow::show(const Frame& frame) {
  *game_ = frame;
  hasFrame_ = true;
  if (showingGame_) upload(frame);
}

void SdlWindow::showOver(const Frame& picture) {
  showingGame_ = false;
  // A picture shown over the game counts as a frame, so draw shows it even before the game's first
  // one.
  hasFrame_ = true;
  upload(picture);
}

void SdlWindow::showGame() {
  showingGame_ = true;
  upload(*game_);
}

void SdlWindow::upload(const Frame& frame) {
  SDL_UpdateTexture(texture_, nullptr, frame.pixels.data(),
                    Frame::kWidth * static_cast<int>(sizeof(std::uint32_t)));
  border_ = frame.border;
  refresh();
}

void SdlWindow::refresh() {
  draw();
  SDL_RenderPresent(renderer_);
}

// The blocks texture at the given size, made anew when the size changes; nothing when the
// renderer cannot draw into textures.
SDL_Texture* SdlWindow::blocksOf(int width, int height) {
  // The same block size reuses the texture, so a steady window makes no new one each frame.
  if (blocks_ != nullptr && blocksWidth_ == width && blocksHeight_ == height) return blocks_;
  if (blocks_ != nullptr) SDL_DestroyTexture(blocks_);
  blocks_ = SDL_RenderTargetSupported(renderer_)
                ? makeTexture(renderer_, SDL_TEXTUREACCESS_TARGET, width, height, SDL_ScaleModeLinear)
                : nullptr;
  // The size is stored even when no texture was made, so an unsupported renderer is asked only
  // once per size.
  blocksWidth_ = width;
  blocksHeight_ = height;
  return blocks_;
}

void SdlWindow::draw() {
  int width = 0, height = 0;
  SDL_GetRendererOutputSize(renderer_, &width, &height);
  const PicturePlacement place = placePicture(width, height, scaling_);
  SDL_Texture* source = texture_;
  // Blocks of 1 x 1 leave nothing to enlarge, so the frame texture is stretched directly.
  const bool sharp = scaling_.mode == ScaleMode::kSharp && (place.blockWidth > 1 || place.blockHeight > 1);
  if (hasFrame_ && sharp) {
    SDL_Texture* blocks = blocksOf(Frame::kWidth * place.blockWidth, Frame::kHeight * place.blockHeight);
    // If the target cannot be set, source stays texture_ and the picture is drawn without the
    // sharp step.
    if (blocks != nullptr && SDL_SetRenderTarget(renderer_, blocks) == 0) {
      SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
      // Drawing returns to the window before the clear below.
      SDL_SetRenderTarget(renderer_, nullptr);
      source = blocks;
    }
  }
  SDL_SetRenderDrawColor(renderer_, channel(border_, 16), channel(border_, 8), channel(border_, 0),
                         SDL_ALPHA_OPAQUE);
  // The clear covers the whole output in the border colour; the picture then covers its rectangle.
  SDL_RenderClear(renderer_);
  // Before any frame only the border is drawn.
  if (!hasFrame_) return;
  const SDL_Rect target{place.rect.x, place.rect.y, place.rect.width, place.rect.height};
  SDL_RenderCopy(renderer_, source, nullptr, &target);
}

// SDL's desktop fullscreen flag contains the SDL_WINDOW_FULLSCREEN bit, so both kinds of
// fullscreen count.
bool SdlWindow::fullscreen() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0; }

void SdlWindow::toggleFullscreen() {
  const bool wasFullscreen = fullscreen();
  SDL_SetWindowFullscreen(window_, wasFullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  // The pointer is hidden in fullscreen and shown again in a window.
  SDL_ShowCursor(wasFullscreen ? SDL_ENABLE : SDL_DISABLE);
  refresh();
}

WindowSize SdlWindow::size() const {
  WindowSize size;
  SDL_GetWindowSize(window_, &size.width, &size.height);
  return size;
}

void SdlWindow::setTitle(const std::string& title) { SDL_SetWindowTitle(window_, title.c_str()); }

void SdlWindow::setIcon(const RgbImage& icon) {
  std::vector<std::uint32_t> pixels(icon.pixels);
  // The icon's pixels carry no alpha, so each is made opaque before SDL reads it as ARGB.
  for (std::uint32_t& pixel : pixels) pixel |= 0xFF000000;  // opaque
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), icon.width, icon.height, 32,
                                                            icon.width * 4, SDL_PIXELFORMAT_ARGB8888);
  if (surface == nullptr) return;  // the window does without
  SDL_SetWindowIcon(window_, surface);
  SDL_FreeSurface(surface);
}

// Reads the drawing back before it is shown: once shown, the renderer's buffer is not
// ours to read.
WindowPicture SdlWindow::capture() {
  WindowPicture picture;
  SDL_GetRendererOutputSize(renderer_, &picture.width, &picture.height);
  // One 32-bit pixel for each output pixel, in the renderer's output size rather than the
  // window's.
  picture.pixels.resize(static_cast<std::size_t>(picture.width) * picture.height);
  draw();
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, picture.pixels.data(),
                           picture.width * static_cast<int>(sizeof(std::uint32_t))) != 0) {
    fail("cannot read the window back");
  }
  // Presented after the read, so the player sees the same drawing.
  SDL_RenderPresent(renderer_);
  // Drops the alpha byte, leaving the 0xRRGGBB form WindowPicture promises.
  for (std::uint32_t& pixel : picture.pixels) pixel &= 0xFFFFFF;
  return picture;
}

}  // namespace subpatrol
