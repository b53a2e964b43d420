// Music scripts, one after another on the same music state, as the game plays them.
#include "fuzz_support.h"
#include "platform/music_script.h"

using namespace subpatrol;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::FuzzPlatform fuzzed;
  const std::string_view text = fuzz::textOf(data, size);
  const auto split = text.find('\n');
  fuzz::runGameCode([&] { fuzzed.platform.playMusic(text.substr(0, split)); });
  if (split != std::string_view::npos) {
    fuzz::runGameCode([&] { fuzzed.platform.playMusic(text.substr(split + 1)); });
  }
  return 0;
}
