#pragma once
// The desktop host: a window, the keyboard, the clock and the sound card, through SDL2.
// This header keeps SDL to itself so the rest of the program never sees it.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "headless/png_file.h"
#include "platform/host.h"
#include "window_options.h"

namespace subpatrol {

struct DesktopOptions {
  // Nothing: the largest whole multiple of 320 x 240 that fits the desktop.
  std::optional<WindowSize> windowSize;
  bool fullscreen = false;
  Scaling scaling;
  bool capsLock = true;    // letters as with Caps Lock on
  bool confirmEnd = true;  // ask before Esc ends the patrol
  int volume = kDefaultVolume;
  std::filesystem::path screenshotFolder;  // empty: the current directory
  // Told what the player changed while playing, as a setting ("volume", "60"), so that it
  // can be remembered; may be empty.
  std::function<void(const std::string& name, const std::string& value)> remember;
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

  // The game's clock stands still while the game is held (paused, the key card, the
  // question before the end).
  double now() override;
  WallTime wallTimeAtStart() override;
  void sleepUntil(double time) override;
  std::optional<KeyPress> nextKey() override;
  bool quitRequested() override;
  void present(const Frame& frame) override;
  void playTone(double start, double frequency, double duration) override;
  void stopSound() override;
  // Asks "END THE PATROL? (Y/N)" over the picture, unless the player turned that off.
  bool confirmEnd() override;
  void readingLine(bool reading) override;

  // The window's contents as the player sees them.
  WindowPicture capture();
  std::string title() const;
  // False when no sound device could be opened and the game runs silent.
  bool audible() const;

 private:
  struct Devices;
  std::unique_ptr<Devices> devices_;
};

}  // namespace subpatrol
