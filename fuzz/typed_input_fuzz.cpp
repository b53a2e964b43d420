// A line typed at the game's prompts: the first byte chooses how many numbers are asked for
// (1-4) and the mode (1 or 2); the rest is typed, then Enter. A line that is no list of
// numbers is asked again, and then nothing more is typed.
#include "fuzz_support.h"
#include "platform/console_input.h"

using namespace subpatrol;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1 || size > 600) return 0;
  fuzz::FuzzPlatform fuzzed(true);
  fuzzed.platform.display.setGraphicsMode();
  for (std::size_t i = 1; i < size; ++i) fuzzed.host.type(KeyPress{static_cast<char>(data[i]), 0});
  fuzzed.host.type(KeyPress{'\r', 0});
  const int count = 1 + (data[0] & 3);
  const InputMode mode = data[0] & 4 ? InputMode::PromptOnly : InputMode::QuestionStay;
  std::vector<double> numbers;
  parseNumberList(fuzz::textOf(data + 1, size - 1), count, numbers);
  fuzz::runGameCode([&] { inputNumbers(fuzzed.platform, "X,Y", mode, count); });
  return 0;
}
