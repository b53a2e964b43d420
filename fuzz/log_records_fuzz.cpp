// A damaged captain's log: read, a sinking of each type, a completed mission and a clearing,
// and read again. The first byte seeds the random numbers; the rest is LOG1.
#include "fuzz_support.h"
#include "log/captains_log.h"
#include "state/game.h"

using namespace subpatrol;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1 || size > 8192) return 0;
  fuzz::writeScratchFile("LOG1", fuzz::textOf(data + 1, size - 1));
  fuzz::FuzzPlatform fuzzed(true);  // a full log asks the player; nobody answers
  Game game(fuzzed.platform, 6.0);
  game.platform.seedRandom(data[0]);
  fuzz::runGameCode([&] { readLog(game); });
  for (const float type : {3.0f, 4.0f, 5.0f, 6.0f, 7.0f, 8.0f}) {
    fuzz::runGameCode([&] { recordSinking(game, type); });
  }
  fuzz::runGameCode([&] { countCompletedMission(game); });
  fuzz::runGameCode([&] { clearLog(game, data[0] & 1); });
  fuzz::runGameCode([&] { readLog(game); });
  return 0;
}
