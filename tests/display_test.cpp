/*
 * Checks the Display raster through its public calls alone: palette choice, rendering to a Frame,
 * the current point and colour each operation leaves, clipping, far-off coordinates, change
 * marking, circle aspect, flood fill, sprite stamping, the text cursor and scrolling. Most tests
 * start from a fresh heap display built by graphicsDisplay, so no state passes between cases.
 * Results are read back with readPixel (-1 off the raster), captureSprite, textCharacterAt or a
 * rendered Frame. The two golden tests compare whole screens with stored pictures through
 * compareWithGolden, whose empty result means a match.
 */
#include "platform/display.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>

#include "platform/colours.h"
#include "platform/game_error.h"
#include "test_support.h"

namespace subpatrol {
namespace {

// Displays are large; tests keep them on the heap.
std::unique_ptr<Display> graphicsDisplay() {
  // Background 8 and palette 1 are the first case of the palette table below, so indices 0 to 3
  // show colours 8, 11, 13 and 15.
  auto display = std::make_unique<Display>();
  display->setGraphicsMode();
  display->setColours(8, 1);
  return display;
}

// Counts palette indices, not shown colours, over every pixel of the 320 by 200 raster.
int countColour(const Display& d, int colour) {
  int count = 0;
  for (int y = 0; y < Display::kHeight; ++y) {
    for (int x = 0; x < Display::kWidth; ++x) count += d.readPixel(x, y) == colour;
  }
  return count;
}

// As the table shows, the shown background is the index mod 16 (18 gives 2, 31 gives 15), palette
// 1 gives 3, 5, 7 and palette 0 gives 2, 4, 6, each raised by 8 when the background is 8 or more;
// backgrounds outside 0 to 31 and palettes other than 0 or 1 throw.
TEST(Colours, BackgroundAndPaletteGiveTheShownColours) {
  const struct {
    int background, palette;
    std::array<int, 4> shown;
  } cases[] = {
      {8, 1, {8, 11, 13, 15}},  {0, 1, {0, 3, 5, 7}},     {9, 1, {9, 11, 13, 15}}, {18, 1, {2, 11, 13, 15}},
      {17, 0, {1, 10, 12, 14}}, {24, 0, {8, 10, 12, 14}}, {0, 0, {0, 2, 4, 6}},    {31, 1, {15, 11, 13, 15}},
  };
  for (const auto& c : cases) EXPECT_EQ(paletteColours(c.background, c.palette), c.shown) << c.background;
  for (const auto& bad : {std::pair{32, 0}, std::pair{-1, 1}, std::pair{0, 2}}) {
    EXPECT_THROW(paletteColours(bad.first, bad.second), GameError);
  }
}

TEST(Display, RenderShowsIndicesInTheirPaletteColours) {
  auto d = graphicsDisplay();
  for (int c = 0; c < 4; ++c) d->setPixel(c, 0, c);
  auto frame = std::make_unique<Frame>();
  d->render(*frame);
  // Index 0 shows the background colour, and the border takes the same value.
  EXPECT_EQ(frame->pixels[0], 0x555555u);
  EXPECT_EQ(frame->pixels[1], 0x55FFFFu);
  EXPECT_EQ(frame->pixels[2], 0xFF55FFu);
  EXPECT_EQ(frame->pixels[3], 0xFFFFFFu);
  EXPECT_EQ(frame->border, 0x555555u);
}

// One display serves every case, with the colour reset to 3 before each, so an expected 3 means
// the operation left the colour alone. Clear puts the point at the centre 160,100. Lines and boxes
// end at their second corner, circles and fills at their given point, and a capture at its first
// corner.
TEST(Display, EachOperationLeavesTheCurrentPointAndColour) {
  auto d = graphicsDisplay();
  const struct {
    const char* name;
    std::function<void(Display&)> draw;
    int x, y, colour;
  } cases[] = {
      {"clear", [](Display& s) { s.clearScreen(); }, 160, 100, 3},
      {"pixel", [](Display& s) { s.setPixel(5, 6, 1); }, 5, 6, 1},
      {"line", [](Display& s) { s.drawLine(1, 2, 30, 40, 2); }, 30, 40, 2},
      {"box", [](Display& s) { s.drawBox(10, 10, 20, 25, 1); }, 20, 25, 1},
      {"filled box", [](Display& s) { s.fillBox(50, 60, 40, 30); }, 40, 30, 3},
      {"circle", [](Display& s) { s.drawCircle(100, 90, 10, -1, 0.8); }, 100, 90, 3},
      {"fill", [](Display& s) { s.floodFill(200, 150, 2, 3); }, 200, 150, 2},
      {"capture", [](Display& s) { s.captureSprite(7, 8, 20, 21); }, 7, 8, 3},
  };
  for (const auto& c : cases) {
    d->setDrawingColour(3);
    c.draw(*d);
    EXPECT_EQ(d->currentX(), c.x) << c.name;
    EXPECT_EQ(d->currentY(), c.y) << c.name;
    EXPECT_EQ(d->drawingColour(), c.colour) << c.name;
  }
}

TEST(Display, DrawingIsClippedAtTheEdges) {
  auto d = graphicsDisplay();
  d->drawLine(-1000, 100, 1000, 100, 1);
  d->fillBox(-50, -50, 5, 5, 2);
  // Colour 3 with radius 30000 passes far outside the raster and must not wrap into it.
  d->drawCircle(0, 0, 30000, 3, 1);
  d->setPixel(320, 200, 3);
  EXPECT_EQ(d->readPixel(319, 100), 1);
  EXPECT_EQ(d->readPixel(0, 0), 2);
  EXPECT_EQ(d->readPixel(5, 5), 2);
  // Beyond the raster readPixel gives -1, and colour 4 lies outside the four indices, so it
  // throws.
  EXPECT_EQ(d->readPixel(-1, 0), -1);
  EXPECT_EQ(d->readPixel(320, 0), -1);
  EXPECT_THROW(d->drawLine(0, 0, 1, 1, 4), GameError);
}

// Coordinates from far outside the raster (a runaway game value) draw what is visible of
// the shape without overflowing on the way.
TEST(Display, FarOffCoordinatesDrawWithoutOverflow) {
  const struct {
    const char* what;
    void (*draw)(Display&);
    int x, y, colour;  // one pixel the drawing must leave
  } cases[] = {
      {"a row from end to end", [](Display& d) { d.drawLine(INT_MIN, 100, INT_MAX, 100, 1); }, 0, 100, 1},
      {"a column from end to end", [](Display& d) { d.drawLine(5, INT_MAX, 5, INT_MIN, 2); }, 5, 199, 2},
      {"a long shallow line", [](Display& d) { d.drawLine(0, 0, 2000000000, 5, 3); }, 319, 5, 3},
      {"a box around everything", [](Display& d) { d.drawBox(INT_MIN, INT_MIN, INT_MAX, INT_MAX, 1); }, 0, 0,
       0},
      {"a circle far to the right", [](Display& d) { d.drawCircle(INT_MAX, 100, 50, 3, 0.8); }, 319, 100, 0},
      {"a circle far above", [](Display& d) { d.drawCircle(160, INT_MIN, 50, 3, 1.0); }, 160, 0, 0},
  };
  for (const auto& c : cases) {
    auto d = graphicsDisplay();
    c.draw(*d);
    EXPECT_EQ(d->readPixel(c.x, c.y), c.colour) << c.what;
  }
}

// An idle screen is not presented again: only a pixel that takes another colour marks the
// picture as changed.
TEST(Display, OnlyARealChangeMarksThePicture) {
  struct Case {
    const char* what;
    void (*draw)(Display&);
    bool changed;
  };
  const Case cases[] = {
      {"the same box again", [](Display& d) { d.fillBox(10, 10, 100, 50, 2); }, false},
      {"a box over one odd pixel",
       [](Display& d) {
         // The presented mark comes after the odd pixel, so the only change left to detect is the
         // box painting that pixel from 1 to 2.
         d.setPixel(100, 50, 1);
         d.markPresented();
         d.fillBox(10, 10, 100, 50, 2);
       },
       true},
      {"a box wholly off the raster", [](Display& d) { d.fillBox(-20, -20, -5, -5, 3); }, false},
      {"a box reaching past the edge", [](Display& d) { d.fillBox(300, 190, 400, 300, 3); }, true},
      {"the same pixel", [](Display& d) { d.setPixel(20, 20, 2); }, false},
      {"another colour", [](Display& d) { d.setPixel(20, 20, 3); }, true},
      {"a line over the box", [](Display& d) { d.drawLine(10, 10, 100, 10, 2); }, false},
  };
  for (const Case& c : cases) {
    auto display = graphicsDisplay();
    // Each case starts with this box already drawn and marked presented, so changed() reports only
    // what the case itself drew.
    display->fillBox(10, 10, 100, 50, 2);
    display->markPresented();
    c.draw(*display);
    EXPECT_EQ(display->changed(), c.changed) << c.what;
  }
}

// Below 1 the aspect shrinks the vertical radius (10 × 0.8 gives 8, height 17); above 1 it shrinks
// the horizontal one (10 / 1.5 ≈ 7, width 15).
TEST(Display, CircleRadiiFollowTheAspect) {
  const struct {
    double aspect;
    int width, height;  // of the drawn outline
  } cases[] = {{1.0, 21, 21}, {0.8, 21, 17}, {0.07, 231, 17}, {1.5, 15, 21}};
  for (const auto& c : cases) {
    auto d = graphicsDisplay();
    // Radius 115 keeps the 0.07 circle's vertical radius at 115 × 0.07 ≈ 8 (height 17), while its
    // width of 231 still fits the 320 columns.
    const int radius = c.aspect == 0.07 ? 115 : 10;
    d->drawCircle(160, 100, radius, -1, c.aspect);
    // The outline is drawn with colour -1, the current colour, which this scan expects to be 3 on
    // a fresh display; the bounding box of those pixels gives the measured width and height.
    int left = 999, right = -1, top = 999, bottom = -1;
    for (int y = 0; y < 200; ++y) {
      for (int x = 0; x < 320; ++x) {
        if (d->readPixel(x, y) != 3) continue;
        left = std::min(left, x), right = std::max(right, x), top = std::min(top, y),
        bottom = std::max(bottom, y);
      }
    }
    EXPECT_EQ(right - left + 1, c.width) << c.aspect;
    EXPECT_EQ(bottom - top + 1, c.height) << c.aspect;
  }
}

TEST(Display, FloodFillStopsAtTheBorderColourOnly) {
  auto d = graphicsDisplay();
  d->drawBox(10, 10, 50, 40, 2);
  d->drawLine(20, 20, 30, 20, 1);     // another colour inside is filled over
  d->drawBox(100, 100, 110, 110, 3);  // a box of another colour does not stop the fill outside
  d->floodFill(15, 15, 3, 2);
  EXPECT_EQ(d->readPixel(11, 11), 3);
  EXPECT_EQ(d->readPixel(25, 20), 3);
  EXPECT_EQ(d->readPixel(10, 10), 2);
  EXPECT_EQ(d->readPixel(60, 60), 0);
  // The inside of the box from 10,10 to 50,40 is 39 by 29 pixels, all turned 3 including the
  // colour-1 line, plus the 40 outline pixels (4 × 10) of the colour-3 box from 100 to 110.
  EXPECT_EQ(countColour(*d, 3), 39 * 29 + 40);  // the inside plus the untouched other box
  d->floodFill(10, 10, 1, 2);                   // starting on the border fills nothing
  EXPECT_EQ(d->readPixel(11, 11), 3);
  // With colour 2 as the only border, the fill also runs over the colour-3 box outline.
  d->floodFill(200, 150, 1, 2);  // everything outside the box, through the other box's gaps
  EXPECT_EQ(d->readPixel(0, 0), 1);
  EXPECT_EQ(d->readPixel(105, 105), 1);
}

TEST(Display, StampModesCombineWithTheScreen) {
  const struct {
    StampMode mode;
    // Screen 2 and sprite 3 in binary: Xor gives 01, Pset copies 11, Preset writes the inverse 00,
    // Or gives 11 and And gives 10.
    int result;  // screen index 2 (binary 10) meets sprite index 3 (binary 11)
  } cases[] = {{StampMode::Xor, 1},
               {StampMode::Pset, 3},
               {StampMode::Preset, 0},
               {StampMode::Or, 3},
               {StampMode::And, 2}};
  for (const auto& c : cases) {
    auto d = graphicsDisplay();
    d->setPixel(0, 0, 3);
    // A one-pixel sprite holding index 3.
    const Sprite sprite = d->captureSprite(0, 0, 0, 0);
    d->setPixel(10, 10, 2);
    d->stampSprite(10, 10, sprite, c.mode);
    EXPECT_EQ(d->readPixel(10, 10), c.result) << static_cast<int>(c.mode);
  }
}

TEST(Display, XorStampTwiceRestoresTheScreen) {
  auto d = graphicsDisplay();
  d->drawCircle(20, 20, 8, 2, 0.9);
  d->drawLine(12, 12, 28, 28, 1);
  const Sprite sprite = d->captureSprite(10, 10, 30, 30);
  d->drawBox(0, 0, 319, 199, 3);
  d->fillBox(300, 180, 319, 199, 1);
  const Sprite before = d->captureSprite(0, 0, 319, 199);
  // The stamp uses the default mode; stamping twice must return every pixel to its value, even
  // where the sprite hangs past the right and bottom edges.
  d->stampSprite(305, 185, sprite);  // partly off the screen
  d->stampSprite(305, 185, sprite);
  EXPECT_EQ(d->captureSprite(0, 0, 319, 199).pixels, before.pixels);
  // A capture must lie on the raster, so a corner at -1 throws.
  EXPECT_THROW(d->captureSprite(-1, 0, 5, 5), GameError);
}

TEST(Display, TextIsOpaqueColourThreeOnColourZero) {
  auto d = graphicsDisplay();
  d->fillBox(0, 0, 15, 7, 2);
  d->locate(1, 1);
  // The blank is drawn opaquely too, so the 16 by 8 pixels of cells 1 and 2 keep none of the box's
  // colour 2.
  d->printText("A ");
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 16; ++x) EXPECT_NE(d->readPixel(x, y), 2) << x << "," << y;
  }
  EXPECT_GT(countColour(*d, 3), 5);
  EXPECT_EQ(d->textCharacterAt(1, 1), 'A');
}

TEST(Display, CursorWrapsZonesAndLineEnds) {
  auto d = graphicsDisplay();
  d->locate(3, 1);
  d->printText(std::string(40, 'X'));
  // Forty characters fill the 40-column row, moving the cursor to row 4 before any line end.
  EXPECT_EQ(d->cursorRow(), 4);  // a full row moves the cursor at once
  d->newLine();
  EXPECT_EQ(d->cursorRow(), 5);  // ... so the line end leaves an empty row
  const struct {
    int from, to, row;
  } zones[] = {{1, 15, 5}, {14, 15, 5}, {15, 29, 5}, {28, 29, 5}, {29, 1, 6}, {40, 1, 6}};
  for (const auto& z : zones) {
    d->locate(5, z.from);
    d->printZone();
    EXPECT_EQ(d->cursorColumn(), z.to) << z.from;
    EXPECT_EQ(d->cursorRow(), z.row) << z.from;
  }
  // Only rows 1 to 25 and columns 1 to 40 are valid.
  EXPECT_THROW(d->locate(26, 1), GameError);
  EXPECT_THROW(d->locate(1, 41), GameError);
}

TEST(Display, LineEndBelowRow24ScrollsRowsOneTo24) {
  auto d = graphicsDisplay();
  d->locate(1, 1);
  d->printText("TOP");
  d->locate(24, 1);
  d->printText("LAST");
  d->locate(25, 1);
  d->printText("STATUS");
  d->locate(24, 5);
  // A line end on row 24 scrolls rows 1 to 24 up one: TOP leaves the screen, LAST moves to row 23
  // and row 24 empties.
  d->newLine();
  EXPECT_EQ(d->cursorRow(), 24);
  EXPECT_EQ(d->textCharacterAt(23, 1), 'L');
  EXPECT_EQ(d->textCharacterAt(24, 1), ' ');
  EXPECT_EQ(d->textCharacterAt(25, 1), 'S');  // row 25 never scrolls
  EXPECT_EQ(countColour(*d, 3) > 0, true);
  // Pixel row 23 × 8 + 3 lies inside text row 24, pixel rows 184 to 191.
  for (int x = 0; x < 32; ++x) EXPECT_EQ(d->readPixel(x, 23 * 8 + 3), 0);  // new row 24 is clear
}

TEST(Display, TextScreenScrollFillsWithTheCurrentBackground) {
  auto d = std::make_unique<Display>();
  d->setTextMode(40);
  d->setTextColours(0, 7, 1);
  d->locate(24, 1);
  d->printText("ORDERS");
  d->newLine();
  auto frame = std::make_unique<Frame>();
  d->render(*frame);
  // The border shows the third text colour, 1.
  EXPECT_EQ(frame->border, 0x0000AAu);
  EXPECT_EQ(frame->pixels[23 * 8 * 320 + 100], 0xAAAAAAu);  // the grey band grows from row 24
  EXPECT_EQ(frame->pixels[0], 0x000000u);                   // the rest is still black
  EXPECT_EQ(d->textCharacterAt(23, 1), 'O');
}

TEST(Display, GoldenDrawingOperations) {
  auto d = graphicsDisplay();
  d->drawBox(0, 0, 319, 199, 3);
  d->drawLine(10, 10, 150, 60, 1);
  d->drawLine(10, 60, 150, 10, 2);
  d->fillBox(170, 10, 200, 40, 2);
  d->drawCircle(60, 120, 40, 3, 0.8);
  d->drawCircle(60, 120, 20, 1, 1.5);
  d->drawCircle(250, 120, 60, 2, 0.07);
  d->drawBox(220, 20, 300, 60, 1);
  d->floodFill(230, 30, 3, 1);
  d->drawCircle(160, 100, 6, 3, 0.9);
  d->floodFill(160, 100, 2, 3);
  const Sprite marker = d->captureSprite(150, 92, 170, 108);
  d->stampSprite(120, 150, marker, StampMode::Pset);
  d->stampSprite(140, 150, marker, StampMode::Xor);
  d->locate(24, 2);
  d->printText("ABCxyz 0123 .,:;!?");
  d->locate(25, 2);
  d->printText(std::string{16, ' ', 24, ' ', 25, ' ', 26, ' ', 27});
  // A mismatch with the stored picture comes back as a message, which then appears in the failure.
  EXPECT_EQ(testing::compareWithGolden(*d, "drawing_operations"), "");
}

TEST(Display, GoldenTextScreen) {
  auto d = std::make_unique<Display>();
  d->setTextMode(40);
  d->setTextColours(0, 7, 1);
  // Each line printed on row 24 is scrolled up by its line end, so the three finish on rows 21 to
  // 23 with row 24 empty.
  for (const char* line :
       {"@ 121530Z FROM FLAG OFFICER SUBMARINES", "PROCEED TO SQUARE 12 AND AWAIT TENDER", "ENDS"}) {
    d->locate(24, 1);
    d->printText(line);
    d->newLine();
  }
  EXPECT_EQ(testing::compareWithGolden(*d, "text_screen"), "");
}

}  // namespace
}  // namespace subpatrol
