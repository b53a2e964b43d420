#include "desktop/picture_rect.h"

namespace subpatrol {

PictureRect pictureRect(int outputWidth, int outputHeight) {
  PictureRect rect;
  if (outputWidth * 3 <= outputHeight * 4) {
    rect.width = outputWidth;
    rect.height = (outputWidth * 3 + 2) / 4;  // rounded to the nearest line
  } else {
    rect.height = outputHeight;
    rect.width = (outputHeight * 4 + 1) / 3;
  }
  rect.x = (outputWidth - rect.width) / 2;
  rect.y = (outputHeight - rect.height) / 2;
  return rect;
}

}  // namespace subpatrol
