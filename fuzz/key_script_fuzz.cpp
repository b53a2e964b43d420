// Key scripts as a test author might get them wrong.
#include <sstream>

#include "fuzz_support.h"
#include "headless/key_script.h"

using namespace subpatrol;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::istringstream in{std::string(fuzz::textOf(data, size))};
  std::string error;
  parseKeyScript(in, error);
  return 0;
}
