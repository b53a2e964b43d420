#include "mission/morse.h"

#include <array>
#include <cstddef>
#include <string>

namespace subpatrol {
namespace {

// ITU-R M.1677-1: "A" to "Z", then "0" to "9".
constexpr std::array<std::string_view, kMorseCodeCount> kCodes = {
    ".-",   "-...", "-.-.",  "-..",   ".",     "..-.",  "--.",   "....",  "..",    ".---",  "-.-",   ".-..",
    "--",   "-.",   "---",   ".--.",  "--.-",  ".-.",   "...",   "-",     "..-",   "...-",  ".--",   "-..-",
    "-.--", "--..", "-----", ".----", "..---", "...--", "....-", ".....", "-....", "--...", "---..", "----.",
};

}  // namespace

// One script for the whole character sounds the same as its elements one by one.
void sendMorse(Platform& platform, int code) {
  std::string script;
  for (const char element : kCodes[static_cast<std::size_t>(code - 1)]) {
    script += element == '.' ? kMorseDot : kMorseDash;
  }
  platform.playMusic(script);
}

}  // namespace subpatrol
