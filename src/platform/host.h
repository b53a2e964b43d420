#pragma once
// The narrow interface between the game and the outside world. The game runs on one
// thread and reaches the host only through this class; hosts know nothing of the game.
#include <array>
#include <cstdint>
#include <optional>

namespace subpatrol {

// One picture as the player sees it: 320 x 200 pixels as 0xRRGGBB, plus the border colour.
struct Frame {
  static constexpr int kWidth = 320;
  static constexpr int kHeight = 200;
  std::array<std::uint32_t, kWidth * kHeight> pixels{};
  std::uint32_t border = 0;
  // Pixels of a 640 x 200 mode are shown halved; the game draws nothing in that mode.
};

// A key as the keyboard delivers it: an ordinary character, or (character 0) an
// extended key identified by its scan code.
struct KeyPress {
  char character = 0;
  std::uint8_t scanCode = 0;
  bool operator==(const KeyPress&) const = default;
};

// Scan codes of the extended keys the game reads.
namespace scan {
inline constexpr std::uint8_t kF1 = 59;  // F1..F10 are 59..68
inline constexpr std::uint8_t kUp = 72;
inline constexpr std::uint8_t kLeft = 75;
inline constexpr std::uint8_t kRight = 77;
inline constexpr std::uint8_t kDown = 80;
}  // namespace scan

// Local civil date and time.
struct WallTime {
  int year = 1943, month = 1, day = 1;
  int hour = 0, minute = 0, second = 0;
};

// A clock and a square-wave speaker: what the tone queue plays through.
class Speaker {
 public:
  virtual ~Speaker() = default;
  // Seconds since the clock started; never goes back.
  virtual double now() = 0;
  // Sounds a square wave of `frequency` Hz from time `start` (on the now() clock) for
  // `duration` seconds. Calls come in order of start; a frequency of 0 is silence.
  virtual void playTone(double start, double frequency, double duration) = 0;
  // Silences the speaker at once and forgets every tone not yet played.
  virtual void stopSound() = 0;
};

class Host : public Speaker {
 public:
  // The wall clock when now() was 0.
  virtual WallTime wallTimeAtStart() = 0;
  // Sleeps until now() >= time or input arrives, whichever is first. Never spins. An
  // infinite time waits for input alone.
  virtual void sleepUntil(double time) = 0;
  // The game stands between two passes of the world, or waits for a key on a screen that
  // stops the world: the one place where input from outside the player's hands (a key
  // script) may act. Never inside a step, a tone wait or a pause.
  virtual void passBoundary() {}
  // The next key typed, if any. Also gathers the host's other input.
  virtual std::optional<KeyPress> nextKey() = 0;
  // True once the outside world wants the program to end.
  virtual bool quitRequested() = 0;
  // Shows a picture.
  virtual void present(const Frame& frame) = 0;
  // False when the host takes its pictures itself when it needs them (the headless host),
  // so that none need be made for it between times.
  virtual bool wantsFrames() const { return true; }
  // Asked when a key is about to end the program; false takes the key back, and the game
  // goes on as if it had not been pressed.
  virtual bool confirmEnd() { return true; }
  // The game starts (true) or stops (false) reading a typed line: meanwhile every key is
  // the player's text, and the host keeps none of them for itself.
  virtual void readingLine(bool) {}
};

}  // namespace subpatrol
