#pragma once
// What the window draws over the game's picture, in the game's own letters and colours:
// a notice ("PAUSED", "END THE PATROL? (Y/N)") and the pages of the key card.
#include <string_view>
#include <vector>

#include "key_card.h"
#include "platform/host.h"

namespace subpatrol {

// `lines` centred in a framed box in the middle of the picture.
void drawNotice(Frame& frame, const std::vector<std::string_view>& lines);

// Page `index` of the key card over the whole picture, with a footer saying how to go on.
void drawKeyCardPage(Frame& frame, std::size_t index);

}  // namespace subpatrol
