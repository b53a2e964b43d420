// Drawing scripts as a damaged silhouette file could hold them, drawn from a pen the first
// four bytes place anywhere on (or off) the raster.
#include "fuzz_support.h"
#include "platform/draw_script.h"

using namespace subpatrol;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 4) return 0;
  Display display;
  display.setGraphicsMode();
  const int x = static_cast<std::int8_t>(data[0]) * 4 + 160;
  const int y = static_cast<std::int8_t>(data[1]) * 4 + 100;
  display.moveTo(x, y);
  const std::string_view text = fuzz::textOf(data + 2, size - 2);
  // The same script twice: the pen's colour, scale and angle carry over as in the game.
  fuzz::runGameCode([&] { drawScript(display, text); });
  fuzz::runGameCode([&] { drawScript(display, text); });
  return 0;
}
