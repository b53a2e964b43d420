// A damaged scenario file read item by item and line by line. The first byte chooses the
// order of numbers, text items, lines and end tests; the rest is the file.
#include "fuzz_support.h"
#include "platform/data_files.h"

using namespace subpatrol;

namespace {

void readAll(DataFiles& files, std::uint8_t plan) {
  for (int item = 0; item < 400 && !files.atEnd(1); ++item) {
    switch ((plan >> (2 * (item % 4))) & 3) {
      case 0: files.readNumber(1); break;
      case 1: files.readText(1); break;
      case 2: files.readLine(1); break;
      default:
        files.readNumber(1);
        files.readText(1);
        break;
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  fuzz::writeScratchFile("COURSE7", fuzz::textOf(data + 1, size - 1));
  DataFiles files(fuzz::scratchFolder());
  fuzz::runGameCode([&] {
    files.openText(1, "COURSE7");
    readAll(files, data[0]);
  });
  return 0;
}
