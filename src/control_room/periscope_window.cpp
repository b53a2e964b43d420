#include "control_room/periscope_window.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "control_room/panel_layout.h"
#include "platform/rounding.h"
#include "state/codes.h"
#include "state/measures.h"

namespace subpatrol {
namespace {

constexpr int kWindowRight = 319;
constexpr int kWindowBottom = 97;
constexpr int kSeaColour = 2;
constexpr int kWreckedFrameColour = 3;
constexpr PixelPos kReticleHorizontalAt{115, 63};
constexpr PixelPos kReticleVerticalAt{157, 20};
// The reticle shows only while the eye is above the water.
constexpr float kReticleLowestHorizon = 75;
// A horizon this high up means the view is under water: the sea covers every silhouette.
constexpr float kSubmergedHorizon = 1;
constexpr float kSmallestDrawnSize = 0.5f;
constexpr float kLargestScale = 250;
// Screen columns beyond this are far off the raster; the pen never needs to go further.
constexpr float kFarthestColumn = 32767;

// Each animation frame is held this long so that the eye can follow the water.
constexpr double kAnimationFrameSeconds = 1.0 / 60.0;
constexpr float kAnimationStep = 4;
constexpr float kAllSeaHorizon = -1;

bool periscopeWrecked(const GameState& s) {
  return s.compartmentDamaged[Compartment::kPeriscopes] != 0 && s.periscopeRaised == Periscope::kRaised;
}

// A black window in a white frame: nothing can be seen through a wrecked periscope.
void drawWreckedView(Display& display) {
  display.fillBox(1, 1, kWindowRight - 1, kWindowBottom - 1, 0);
  display.drawBox(0, 0, kWindowRight, kWindowBottom, kWreckedFrameColour);
}

// A negative horizon leaves the sky box only row 0, which the sea box then covers.
void drawSkyAndSea(Display& display, const GameState& s) {
  display.fillBox(0, 0, kWindowRight, roundHalfAway(s.horizonRow), roundHalfAway(s.timeOfDay));
  display.fillBox(0, roundHalfAway(s.horizonRow + 1), kWindowRight, kWindowBottom, kSeaColour);
}

void drawReticle(Game& game) {
  const GameState& s = game.state;
  if (s.periscopeRaised != Periscope::kRaised || !(s.horizonRow > kReticleLowestHorizon) || s.timeOfDay != 1)
    return;
  const SpriteSet& sprites = game.sprites;
  game.display.stampSprite(kReticleHorizontalAt.x, kReticleHorizontalAt.y, sprites.reticleHorizontal,
                           StampMode::Pset);
  game.display.stampSprite(kReticleVerticalAt.x, kReticleVerticalAt.y, sprites.reticleVertical,
                           StampMode::Pset);
}

// The window looks into one of four quarters; the ahead quarter wraps through 0, so the
// field of view is two intervals.
bool inFieldOfView(const GameState& s, float relBearing) {
  return (s.sectorLower1 <= relBearing && relBearing < s.sectorUpper1) ||
         (s.sectorLower2 < relBearing && relBearing < s.sectorUpper2);
}

// The drawing scale of a silhouette: its size with halves rounded upward, within 1..250.
int silhouetteScale(float size) {
  return static_cast<int>(std::clamp(std::floor(size + 0.5f), 1.0f, kLargestScale));
}

// The silhouette of an entity as its type and aspect select it; types without a
// silhouette file (the tender) have an empty one.
std::string_view silhouetteOf(const GameState& s, int entity) {
  const int type = roundHalfAway(s.entityType[at(entity)]);
  const int aspect = roundHalfAway(s.entityAspect[at(entity)]);
  if (type < 1 || type > kEntityTypeCount || aspect < 0 || aspect >= kAspectCount) return {};
  return s.silhouettes[at(type)][at(aspect)];
}

// The dot in the sky colour puts the pen on the waterline and makes the sky colour the
// silhouette's pen colour, unless its script chooses one of its own.
void drawSilhouette(Game& game, int entity) {
  const GameState& s = game.state;
  const auto e = at(entity);
  if (!inFieldOfView(s, s.entityRelBearing[e]) || !(s.entitySize[e] >= kSmallestDrawnSize)) return;
  const float column = s.entityScreenX[e];
  if (!std::isfinite(column)) return;
  const int x = roundHalfAway(std::clamp(column, -kFarthestColumn, kFarthestColumn));
  game.display.setPixel(x, roundHalfAway(s.horizonRow), roundHalfAway(s.timeOfDay));
  game.display.setScriptScale(silhouetteScale(s.entitySize[e]));
  game.platform.drawScript(silhouetteOf(s, entity));
}

// In visibleList order, so later silhouettes overlap earlier ones.
void drawSilhouettes(Game& game) {
  const GameState& s = game.state;
  const int count = std::clamp(roundHalfAway(s.visibleCount), 0, kEntityCount);
  for (int j = 1; j <= count; ++j) {
    const int entity = roundHalfAway(s.visibleList[at(j)]);
    if (entity >= 1 && entity <= kEntityCount) drawSilhouette(game, entity);
    if (s.horizonRow <= kSubmergedHorizon) {
      game.display.fillBox(0, 0, kWindowRight, kWindowBottom, kSeaColour);
    }
  }
}

void showAnimationFrame(Game& game) {
  drawPeriscopeWindow(game);
  game.platform.waitSeconds(kAnimationFrameSeconds);
}

}  // namespace

void drawPeriscopeWindow(Game& game) {
  if (periscopeWrecked(game.state)) {
    drawWreckedView(game.display);
    return;
  }
  drawSkyAndSea(game.display, game.state);
  drawReticle(game);
  drawSilhouettes(game);
}

// The waterline itself is the frame counter, so it ends one step past the last frame.
void raiseWindowAnimation(Game& game) {
  GameState& s = game.state;
  for (s.horizonRow = kAllSeaHorizon; s.horizonRow <= kSurfaceHorizon; s.horizonRow += kAnimationStep) {
    showAnimationFrame(game);
  }
}

void lowerWindowAnimation(Game& game) {
  GameState& s = game.state;
  for (s.horizonRow = kSurfaceHorizon; s.horizonRow >= kAllSeaHorizon; s.horizonRow -= kAnimationStep) {
    showAnimationFrame(game);
  }
}

}  // namespace subpatrol
