#pragma once
// The game's character set: every code page 437 character the game prints, drawn in an
// 8 x 8 pixel cell.
#include <array>
#include <cstdint>

namespace subpatrol {

// One character cell: row 0 at the top, bit 7 the leftmost pixel.
using Glyph = std::array<std::uint8_t, 8>;

// The glyph of a code page 437 code; codes the game never prints are blank.
const Glyph& glyph(unsigned char code);

}  // namespace subpatrol
