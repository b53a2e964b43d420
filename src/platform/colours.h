#pragma once
// The sixteen standard PC colours and the two four-colour palettes of the graphics mode.
#include <array>
#include <cstdint>

namespace subpatrol {

// 0xRRGGBB of PC colour 0-15.
inline constexpr std::array<std::uint32_t, 16> kPcColours = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

// The PC colours shown for indices 0-3 after setColours(background, palette).
// Backgrounds 16-31 mean background - 16; a background value of 8 or more (16-31 too)
// selects the bright form of the palette. Out-of-range arguments are illegal function calls.
std::array<int, 4> paletteColours(int background, int palette);

}  // namespace subpatrol
