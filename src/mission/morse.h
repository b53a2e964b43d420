#pragma once
// Letters and digits in International Morse, sounded as music scripts.
#include <string_view>

#include "platform/platform.h"

namespace subpatrol {

// A short B, then a rest of a sixty-second; the dash is a tenth note. They set no tempo,
// octave or mode of their own: they sound in whatever music state was left behind.
inline constexpr std::string_view kMorseDot = "B32P62";
inline constexpr std::string_view kMorseDash = "B10P62";

// The characters that have a code: 1-26 "A"-"Z", 27-36 "0"-"9".
inline constexpr int kLetterACode = 1;
inline constexpr int kDigitZeroCode = 27;
inline constexpr int kMorseCodeCount = 36;

// Plays the character with no gap of its own between elements or after it.
// `code` must lie within 1..kMorseCodeCount.
void sendMorse(Platform& platform, int code);

}  // namespace subpatrol
