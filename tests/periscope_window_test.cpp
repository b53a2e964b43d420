/*
 * Tests how the periscope window is drawn. Each test builds a `Window` on the control-room
 * fixture, which clears the screen and sets daylight, a periscope raised at depth 30 and a horizon
 * at row 79. `sight` then adds an entity to the visible list with a silhouette script, and the
 * test calls `drawPeriscopeWindow` or a raise or lower animation. Results are read back as pixels:
 * mostly the stroke in column 160 just below the waterline, plus the region the vertical reticle
 * occupies.
 */
#include "control_room/periscope_window.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "control_room/helm.h"
#include "control_room_fixture.h"

namespace subpatrol {
namespace {

using testing::ControlRoomFixture;

// Used as a size beyond any range, to check that the scale cap still holds.
constexpr float kInfinity = std::numeric_limits<float>::infinity();
constexpr int kShipType = 3;
// `sight` places every sighted entity at this screen column, and `strokeBelowWaterline` scans the
// same column.
constexpr int kColumn = 160;
// A stroke straight down from the waterline: 5 pixels at scale 1.
constexpr const char* kMast = "D20";

// Day, periscope raised at depth 30, looking ahead, nothing in sight.
struct Window : ControlRoomFixture {
  Window() {
    platform.display.clearScreen();  // only the window is looked at
    s.depth = 30;
    s.periscopeRaised = 1;
    s.horizonRow = 79;
  }

  // Puts entity e in sight, with the silhouette script for its type.
  void sight(int e, float relBearing, float size, const std::string& script = kMast, int type = kShipType) {
    // The count is raised before the store, so a window that starts with an empty list gets its
    // first sighting at `visibleList[1]`.
    s.visibleCount += 1;
    s.visibleList[static_cast<std::size_t>(s.visibleCount)] = static_cast<float>(e);
    const auto i = static_cast<std::size_t>(e);
    s.entityType[i] = static_cast<float>(type);
    s.entityAspect[i] = 0;
    s.entityRelBearing[i] = relBearing;
    s.entitySize[i] = size;
    s.entityScreenX[i] = kColumn;
    s.silhouettes[static_cast<std::size_t>(type)][0] = script;
  }

  // The length of the stroke of colour c that starts just below the waterline.
  int strokeBelowWaterline(int colour) const {
    // Row 80 is the first sea row under a horizon at 79. The scan counts the rows of the given
    // colour from there downward, so it returns 0 when row 80 is another colour; `kMast` at scale
    // 1 gives 5.
    int y = 80;
    while (pixel(kColumn, y) == colour) ++y;
    return y - 80;
  }

  bool reticleShown() {
    const Sprite& vertical = game.sprites.reticleVertical;
    // The 5 by 58 block from (157, 20) to (161, 77) must match the captured vertical reticle pixel
    // for pixel.
    return platform.display.captureSprite(157, 20, 161, 77).pixels == vertical.pixels;
  }

  GameState& s = game.state;
};

TEST(PeriscopeWindow, DayRaisedShowsSkySeaAndReticle) {
  Window w;
  w.sight(3, 0, 4, "C0BL12R24H4L16G4BR6U8R2D8");
  w.s.entityScreenX[3] = 240;
  drawPeriscopeWindow(w.game);
  EXPECT_EQ(w.pixel(10, 79), 1);
  EXPECT_EQ(w.pixel(10, 80), 2);
  EXPECT_TRUE(w.reticleShown());
  EXPECT_EQ(testing::compareWithGolden(w.platform.display, "periscope_window_day"), "");
}

struct ReticleCase {
  float raised, horizon, timeOfDay;
  bool shown;
};

TEST(PeriscopeWindow, ReticleOnlyByDayWithTheEyeAboveWater) {
  const ReticleCase cases[] = {
      {1, 79, 1, true},   {1, 76, 1, true},
      {1, 75, 1, false},  {1, 83, 1, true},  // right after the raising animation
      {-1, 79, 1, false}, {1, 79, 0, false},
  };
  for (const ReticleCase& c : cases) {
    Window w;
    w.s.periscopeRaised = c.raised;
    w.s.horizonRow = c.horizon;
    w.s.timeOfDay = c.timeOfDay;
    drawPeriscopeWindow(w.game);
    EXPECT_EQ(w.reticleShown(), c.shown)
        << "raised " << c.raised << " horizon " << c.horizon << " day " << c.timeOfDay;
  }
}

TEST(PeriscopeWindow, NightSkyAndSilhouettesInTheBackgroundColour) {
  Window w;
  w.s.timeOfDay = 0;
  w.sight(3, 0, 0.5f);
  drawPeriscopeWindow(w.game);
  EXPECT_EQ(w.pixel(10, 40), 0);
  EXPECT_EQ(w.strokeBelowWaterline(0), 5);
}

TEST(PeriscopeWindow, WreckedPeriscopeShowsABlackWindowOnlyWhenRaised) {
  Window w;
  // With compartment 6 damaged, the raised window shows a colour-3 border around a black inside,
  // and the sighted mast is not drawn. Once the periscope is lowered at depth 5, sky and sea
  // return.
  w.s.compartmentDamaged[6] = 1;
  w.sight(3, 0, 4);
  drawPeriscopeWindow(w.game);
  EXPECT_EQ(w.pixel(0, 0), 3);
  EXPECT_EQ(w.pixel(319, 97), 3);
  EXPECT_EQ(w.pixel(1, 1), 0);
  EXPECT_EQ(w.pixel(kColumn, 85), 0);
  EXPECT_EQ(w.pixel(10, 50), 0);

  w.s.depth = 5;
  w.s.periscopeRaised = -1;
  w.s.horizonRow = 59;
  drawPeriscopeWindow(w.game);
  EXPECT_EQ(w.pixel(10, 50), 1);
  EXPECT_EQ(w.pixel(0, 97), 2);
}

struct ViewCase {
  std::string key;
  float relBearing;
  bool drawn;
};

// The quarters meet at 0.7854, 2.356, 3.927 and 5.4978, which belong to none of them.
TEST(PeriscopeWindow, FieldOfViewOfTheFourDirections) {
  const ViewCase cases[] = {
      {"F", 0, true},        {"F", 6.2f, true},     {"F", 0.7854f, false}, {"F", 5.4978f, false},
      {"F", 3.1416f, false}, {"P", 1.571f, true},   {"P", 0.7854f, false}, {"P", 2.356f, false},
      {"A", 3.1416f, true},  {"A", 2.356f, false},  {"A", 3.927f, false},  {"S", 4.7124f, true},
      {"S", 3.927f, false},  {"S", 5.4978f, false},
  };
  for (const ViewCase& c : cases) {
    Window w;
    helmLetterKey(w.game, c.key);
    w.sight(3, c.relBearing, 0.5f);
    drawPeriscopeWindow(w.game);
    EXPECT_EQ(w.strokeBelowWaterline(1), c.drawn ? 5 : 0) << c.key << " at " << c.relBearing;
  }
}

struct SizeCase {
  float size;
  const char* script;
  int length;
};

// The scale is the size with halves rounded upward, at least 1 and at most 250.
TEST(PeriscopeWindow, SilhouetteScaleFollowsTheSize) {
  const SizeCase cases[] = {
      {0.4f, kMast, 0},  {0.5f, kMast, 5}, {1.49f, kMast, 5},     {1.5f, kMast, 10},
      {2.5f, kMast, 15}, {1000, "D1", 62}, {kInfinity, "D1", 62},
  };
  for (const SizeCase& c : cases) {
    Window w;
    w.sight(3, 0, c.size, c.script);
    drawPeriscopeWindow(w.game);
    EXPECT_EQ(w.strokeBelowWaterline(1), c.length) << "size " << c.size;
  }
}

TEST(PeriscopeWindow, TenderHasNoSilhouette) {
  Window w;
  w.sight(2, 0, 4, "", 2);
  drawPeriscopeWindow(w.game);
  EXPECT_EQ(w.strokeBelowWaterline(1), 0);
}

TEST(PeriscopeWindow, ColumnThatIsNotANumberDrawsNothing) {
  Window w;
  w.sight(3, 0, 4);
  w.s.entityScreenX[3] = std::numeric_limits<float>::quiet_NaN();
  drawPeriscopeWindow(w.game);
  EXPECT_EQ(w.strokeBelowWaterline(1), 0);
}

// Under water the sea covers every silhouette, drawn or not.
TEST(PeriscopeWindow, ViewUnderWaterIsAllSea) {
  const float horizons[] = {-1, 1, 3};
  for (const float horizon : horizons) {
    Window w;
    w.s.periscopeRaised = -1;
    w.s.horizonRow = horizon;
    w.sight(3, 0, 4, "C3U8");
    drawPeriscopeWindow(w.game);
    // Horizons at or below 1 leave the whole view as sea, colour 2. At 3, the top row is still
    // sky, and the silhouette shows in colour 3.
    const bool allSea = horizon <= 1;
    EXPECT_EQ(w.pixel(10, 0), allSea ? 2 : 1) << "horizon " << horizon;
    EXPECT_EQ(w.pixel(kColumn, 0), allSea ? 2 : 3) << "horizon " << horizon;
  }
}

TEST(PeriscopeWindow, RaisingEndsOneStepPastTheSurfaceFrame) {
  Window w;
  w.s.horizonRow = 20;
  raiseWindowAnimation(w.game);
  // Raising from row 20 stops at 83, but the surface frame, with sky at row 79 and sea at row 80,
  // stays on screen.
  EXPECT_EQ(w.s.horizonRow, 83);
  EXPECT_EQ(w.pixel(10, 79), 1);
  EXPECT_EQ(w.pixel(10, 80), 2);
}

TEST(PeriscopeWindow, LoweringEndsOneStepPastTheAllSeaFrame) {
  Window w;
  w.s.periscopeRaised = -1;
  w.s.horizonRow = 20;
  lowerWindowAnimation(w.game);
  // Lowering stops at -5 and leaves an all-sea frame.
  EXPECT_EQ(w.s.horizonRow, -5);
  EXPECT_EQ(w.pixel(10, 0), 2);
}

}  // namespace
}  // namespace subpatrol
