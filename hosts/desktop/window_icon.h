#pragma once
// The window's icon: the picture in hosts/desktop/subpatrol.png (a ship in the periscope's
// cross-hairs, cut from the game's own screen), built into the program.
#include "headless/png_file.h"

namespace subpatrol {

RgbImage windowIcon();

}  // namespace subpatrol
