#include "control_room/sprite_capture.h"

#include <cstddef>
#include <string>

#include "platform/draw_script.h"

namespace subpatrol {
namespace {

// Ten digits side by side, 4 or 5 pixels wide and 5 high, drawn from the centre of a
// cleared screen; they are far smaller than the font's and fit inside the dial faces.
constexpr const char* kDigitScript =
    "C1R1E1U2H1L1G1D2F1BR4R2L1U4G1BR4E1R1F1G3R3BR2BU1F1R1E1H1E1H1L1G1BR7D3U4G2D1R3BF1BR1R2E1H1"
    "L1H1U1R3BR4G2D1F1R1E1H1BE2BR1R3D1G2D1BR5R1E1H1E1H1L1G1F1G1F1BR5E2U1H1L1G1F1";

// Left and right columns of each digit in the drawn row (rows 96-100).
constexpr int kDigitColumns[10][2] = {
    {159, 163}, {164, 167}, {168, 171}, {172, 176}, {177, 181},
    {182, 186}, {187, 191}, {192, 196}, {197, 201}, {202, 206},
};
constexpr int kDigitTop = 96;
constexpr int kDigitBottom = 100;

// Glyphs and texts go to row 2, column 2, so a glyph covers pixels 8-15 both ways.
void printAtSource(Display& display, const std::string& text) {
  display.clearScreen();
  display.locate(2, 2);
  display.printText(text);
}

Sprite captureGlyph(Display& display, unsigned char code, int x1, int y1, int x2, int y2) {
  printAtSource(display, std::string(1, static_cast<char>(code)));
  return display.captureSprite(x1, y1, x2, y2);
}

void captureMarkers(Display& display, SpriteSet& sprites) {
  sprites.oxygenMarker = captureGlyph(display, 16, 7, 7, 13, 16);
  sprites.arrowUp = captureGlyph(display, 24, 8, 8, 15, 15);
  sprites.arrowRight = captureGlyph(display, 26, 7, 8, 14, 16);
  sprites.arrowDown = captureGlyph(display, 25, 8, 8, 14, 15);
  sprites.arrowLeft = captureGlyph(display, 27, 7, 8, 14, 15);
}

// The lamp's rim is the same in both states; the lit one has a filled core inside.
void captureLamps(Display& display, SpriteSet& sprites) {
  display.clearScreen();
  display.drawCircle(160, 100, 4, 2, 0.8);
  display.drawCircle(160, 100, 6, 3, 0.9);
  display.floodFill(160, 100, 2, 2);
  sprites.lampOn = display.captureSprite(154, 94, 166, 106);
  display.clearScreen();
  display.drawCircle(160, 100, 6, 3, 0.9);
  sprites.lampOff = display.captureSprite(154, 94, 166, 106);
}

void captureTubeMark(Display& display, SpriteSet& sprites) {
  display.fillBox(2, 2, 8, 8, 2);
  sprites.tubeMark = display.captureSprite(2, 2, 8, 8);
}

void capturePowerLabels(Display& display, SpriteSet& sprites) {
  printAtSource(display, "DIESEL");
  sprites.labelDiesel = display.captureSprite(7, 7, 55, 15);
  printAtSource(display, "  OFF ");
  sprites.labelOff = display.captureSprite(10, 7, 58, 15);
  printAtSource(display, " ELEC");
  sprites.labelElec = display.captureSprite(7, 7, 55, 15);
}

// The periscope's cross-hairs: solid bars split by a centre line and cut by graduations.
void captureReticles(Display& display, SpriteSet& sprites) {
  display.clearScreen();
  display.fillBox(1, 1, 91, 5, 1);
  display.drawLine(1, 3, 91, 3, 0);
  for (int x = 15; x <= 75; x += 15) display.drawLine(x, 1, x, 5, 0);
  sprites.reticleHorizontal = display.captureSprite(1, 1, 91, 5);
  display.clearScreen();
  display.fillBox(1, 1, 5, 58, 1);
  display.drawLine(3, 0, 3, 58, 0);
  for (int y = 16; y <= 46; y += 15) display.drawLine(1, y, 5, y, 0);
  sprites.reticleVertical = display.captureSprite(1, 1, 5, 58);
}

void captureDigits(Display& display, SpriteSet& sprites) {
  display.clearScreen();
  drawScript(display, kDigitScript);
  for (std::size_t d = 0; d < sprites.digitSprite.size(); ++d) {
    sprites.digitSprite[d] =
        display.captureSprite(kDigitColumns[d][0], kDigitTop, kDigitColumns[d][1], kDigitBottom);
  }
}

}  // namespace

void captureSprites(Display& display, SpriteSet& sprites) {
  captureMarkers(display, sprites);
  captureLamps(display, sprites);
  captureTubeMark(display, sprites);
  capturePowerLabels(display, sprites);
  captureReticles(display, sprites);
  captureDigits(display, sprites);
  display.clearScreen();
}

}  // namespace subpatrol
