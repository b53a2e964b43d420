// How long the display's busiest work takes: the periscope window's repaint, one row of
// text, and turning the raster into the host's picture.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/display.h"
#include "platform/draw_script.h"

namespace subpatrol {
namespace {

// A deck-and-superstructure line of 60 commands: a colour and 59 moves.
std::string sixtyCommandScript() {
  // After the one colour command "C2", the 59 moves cycle through the ten entries: five full
  // rounds and then the first nine again.
  std::string script = "C2";
  const char* const moves[] = {"R3", "E1", "R2", "U2", "R1", "D2", "R3", "F1", "L1", "G1"};
  for (int i = 0; i < 59; ++i) script += moves[i % 10];
  return script;
}

// Every benchmark starts from this same display, in graphics mode with colours 8 and 1, so their
// timings compare.
std::unique_ptr<Display> preparedDisplay() {
  auto display = std::make_unique<Display>();
  display->setGraphicsMode();
  display->setColours(8, 1);
  return display;
}

void BM_PeriscopeRepaint(benchmark::State& state) {
  auto display = preparedDisplay();
  // Both sprites are captured once, before the timed loop, from this filled box, so only their
  // stamping is measured.
  display->fillBox(0, 0, 20, 10, 3);
  const Sprite reticle = display->captureSprite(0, 0, 20, 10);
  const Sprite marker = display->captureSprite(0, 0, 8, 8);
  const std::string script = sixtyCommandScript();
  for (auto _ : state) {
    // Each pass clears the band before drawing, so every pass draws onto the same picture.
    display->fillBox(0, 0, 319, 97, 1);
    display->stampSprite(150, 40, reticle);
    display->stampSprite(60, 70, marker);
    for (int ship = 0; ship < 3; ++ship) {
      display->moveTo(40 + 100 * ship, 79);
      // The scale is set again for each ship because the pen's scale carries over from one script
      // to the next.
      display->setScriptScale(20);
      drawScript(*display, script);
    }
    // Reading a pixel back and passing it to DoNotOptimize keeps the drawing from being treated as
    // unused.
    benchmark::DoNotOptimize(display->readPixel(160, 50));
  }
}
BENCHMARK(BM_PeriscopeRepaint);

void BM_PrintRow(benchmark::State& state) {
  auto display = preparedDisplay();
  const std::string row = "HEADING  SPEED  DEPTH  FUEL  BATTERY 1234";
  for (auto _ : state) {
    // Locating before each print writes the row at the same place every pass instead of moving the
    // text on.
    display->locate(10, 1);
    display->printText(row);
    benchmark::DoNotOptimize(display->readPixel(0, 72));
  }
}
BENCHMARK(BM_PrintRow);

void BM_FrameConversion(benchmark::State& state) {
  auto display = preparedDisplay();
  // The circle is drawn once before the loop, so only the conversion to the host's picture is
  // timed.
  display->drawCircle(160, 100, 80, 2, 0.8);
  auto frame = std::make_unique<Frame>();
  for (auto _ : state) {
    display->render(*frame);
    // Index 32000 is halfway through the 320 x 200 = 64000 pixels.
    benchmark::DoNotOptimize(frame->pixels[32000]);
  }
}
BENCHMARK(BM_FrameConversion);

}  // namespace
}  // namespace subpatrol
