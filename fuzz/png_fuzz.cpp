// Pictures read back by the tests and tools: any bytes at all.
#include "fuzz_support.h"
#include "headless/png_file.h"

using namespace subpatrol;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  decodePng({data, size});
  return 0;
}
