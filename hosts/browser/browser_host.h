#pragma once
// The host of a game played in a web page: the page's clock, the player's keyboard, the
// picture on the canvas and the speaker in Web Audio.
#include "browser/page_canvas.h"
#include "platform/host.h"

namespace subpatrol {

class BrowserHost final : public Host {
 public:
  BrowserHost();

  double now() override;
  WallTime wallTimeAtStart() override { return wallTimeAtStart_; }
  void sleepUntil(double time) override;
  std::optional<KeyPress> nextKey() override;
  // A page is closed, never asked to end: its program just stops.
  bool quitRequested() override { return false; }
  bool confirmEnd() override;

  void present(const Frame& frame) override { canvas_.show(frame); }
  void playTone(double start, double frequency, double duration) override;
  void stopSound() override;

 private:
  double start_;  // the page's clock when the game's started
  WallTime wallTimeAtStart_;
  PageCanvas canvas_;
};

}  // namespace subpatrol
