#pragma once
// A scripted run in the page: the headless host's virtual clock and key script, with the
// picture on the canvas. The game runs exactly as it does headless (the same waits, the
// same places, the same pictures); once a frame of real time the canvas gets the picture
// and the page the processor, which changes nothing in the game.
#include "browser/page_canvas.h"
#include "headless/headless_host.h"

namespace subpatrol {

class ScriptedPageHost final : public Host {
 public:
  // `script` has a frame source: the host shows what it renders.
  explicit ScriptedPageHost(HeadlessHost& script) : script_(script) {}

  // The shot writer for `script`: the page keeps the picture and offers it at the end.
  bool keepShot(const std::string& file, const Frame& frame);
  // Puts the game's picture as it stands on the canvas.
  void showPicture() { canvas_.show(script_.picture()); }

  double now() override { return script_.now(); }
  WallTime wallTimeAtStart() override { return script_.wallTimeAtStart(); }
  void sleepUntil(double time) override;
  void passBoundary() override { script_.passBoundary(); }
  std::optional<KeyPress> nextKey() override { return script_.nextKey(); }
  bool quitRequested() override { return script_.quitRequested(); }
  void present(const Frame& frame) override { canvas_.show(frame); }
  bool wantsFrames() const override { return script_.wantsFrames(); }
  void playTone(double start, double frequency, double duration) override {
    script_.playTone(start, frequency, duration);
  }
  void stopSound() override { script_.stopSound(); }

 private:
  HeadlessHost& script_;
  PageCanvas canvas_;
  double nextPageTurn_ = 0;  // on the page's clock
};

}  // namespace subpatrol
