#pragma once
// The desktop host under a real (virtual) display: run under xvfb-run. Sound goes to
// SDL's dummy driver.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "desktop/sdl_host.h"

namespace subpatrol::testing {

class DesktopHostTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { setenv("SDL_AUDIODRIVER", "dummy", 1); }
};

inline constexpr std::uint32_t kRed = 0xFF0000, kWhite = 0xFFFFFF, kBlue = 0x0000FF;
inline constexpr std::uint32_t kBlack = 0x000000, kGreen = 0x00AA00;

inline std::unique_ptr<Frame> testPattern() {
  auto frame = std::make_unique<Frame>();
  for (int y = 0; y < Frame::kHeight; ++y) {
    for (int x = 0; x < Frame::kWidth; ++x) {
      std::uint32_t colour = x < Frame::kWidth / 2 ? kBlue : kBlack;
      if (x >= 10 && x <= 19 && y >= 10 && y <= 19) colour = kRed;
      if (x == 200) colour = kWhite;
      frame->pixels[static_cast<std::size_t>(y * Frame::kWidth + x)] = colour;
    }
  }
  frame->border = kGreen;
  return frame;
}

inline int runLength(const WindowPicture& picture, int x, int y, int dx, int dy) {
  const std::uint32_t colour = picture.at(x, y);
  while (x - dx >= 0 && y - dy >= 0 && picture.at(x - dx, y - dy) == colour) {
    x -= dx;
    y -= dy;
  }
  int length = 0;
  while (x < picture.width && y < picture.height && picture.at(x, y) == colour) {
    ++length;
    x += dx;
    y += dy;
  }
  return length;
}

inline SDL_Event keyDown(SDL_Keycode key, Uint16 mod = KMOD_NONE, Uint8 repeat = 0) {
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.state = SDL_PRESSED;
  event.key.repeat = repeat;
  event.key.keysym.scancode = SDL_GetScancodeFromKey(key);
  event.key.keysym.sym = key;
  event.key.keysym.mod = mod;
  return event;
}

inline SDL_Event textInput(const char* text) {
  SDL_Event event{};
  event.type = SDL_TEXTINPUT;
  std::snprintf(event.text.text, sizeof event.text.text, "%s", text);
  return event;
}

inline void push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }

// The host's window: each host opens the only one.
inline SDL_Window* hostWindow() {
  for (Uint32 id = 1; id < 100; ++id) {
    if (SDL_Window* window = SDL_GetWindowFromID(id)) return window;
  }
  return nullptr;
}

// Waits for the window to take the given size, as the display server gets round to it.
// The window's picture once it has its new size and has been drawn again at it: the size
// comes before the window's events that redraw it, so the picture is taken again until two
// in a row agree.
inline WindowPicture captureAtSize(DesktopHost& host, int width, int height) {
  const double giveUp = host.now() + 5;
  WindowPicture picture = host.capture();
  for (;;) {
    host.sleepUntil(host.now() + 0.02);
    WindowPicture again = host.capture();
    const bool settled = again.width == width && again.height == height && again.pixels == picture.pixels;
    picture = std::move(again);
    if (settled || host.now() >= giveUp) return picture;
  }
}

// A window of the given size, its picture scaled as given (nearest unless said).
inline DesktopOptions windowOf(int width, int height, Scaling scaling = {ScaleMode::kNearest, 0}) {
  DesktopOptions options;
  options.windowSize = WindowSize{width, height};
  options.scaling = scaling;
  return options;
}

}  // namespace subpatrol::testing
