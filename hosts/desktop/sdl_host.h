#pragma once
// The desktop host: a window, the keyboard, the clock and the sound card, through SDL2.
// This header keeps SDL to itself so the rest of the program never sees it.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/host.h"

namespace subpatrol {

struct DesktopOptions {
  int scale = 3;  // the window is 320 * scale by 240 * scale pixels
  bool fullscreen = false;
};

// What the window shows, as 0xRRGGBB pixels row by row.
struct WindowPicture {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;
  std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

class DesktopHost final : public Host {
 public:
  // Opens the window and, if there is one, the sound device. Throws std::runtime_error
  // with SDL's reason when there is no display to open a window on.
  explicit DesktopHost(const DesktopOptions& options = {});
  ~DesktopHost() override;
  DesktopHost(const DesktopHost&) = delete;
  DesktopHost& operator=(const DesktopHost&) = delete;

  double now() override;
  WallTime wallTimeAtStart() override;
  void sleepUntil(double time) override;
  std::optional<KeyPress> nextKey() override;
  bool quitRequested() override;
  void present(const Frame& frame) override;
  void playTone(double start, double frequency, double duration) override;
  void stopSound() override;

  // The window's contents as the player sees them.
  WindowPicture capture();
  // False when no sound device could be opened and the game runs silent.
  bool audible() const;

 private:
  struct Devices;
  std::unique_ptr<Devices> devices_;
};

}  // namespace subpatrol
