#include "stations/damage_report.h"

#include <array>
#include <string>

#include "mission/command_keys.h"
#include "platform/display.h"
#include "state/codes.h"

namespace subpatrol {
namespace {

constexpr int kHullColour = 1;
constexpr int kDamageColour = 2;

// The outline of a damaged compartment, drawn before the hull from its start point.
struct Outline {
  int compartment;
  PixelPos start;
  const char* script;
};

// The periscopes (6) and the conning tower (8) have none: shapes of the hull are filled.
constexpr std::array<Outline, 6> kOutlines{{
    {1, {175, 56}, "S4C2U7R12D2R2D5L14"},
    {2, {7, 56}, "S4C2E2R40D3R5D10L2D2BH11L20D1R20BD2L20D1R20BD2L20D1R20"},
    {3, {79, 63}, "S4C2ND5R125D5L12D1L13NU6L25NU6L25NU6L25NU6L12U1L13"},
    {4, {210, 51}, "S4C2R60L2D1R13L1D1R8D2L2D1L8D1L10DL14D1L45H2U4E2"},
    {5, {261, 64}, "S4C2L25U2L6D4R6U2BL6L5U2L2D4U5L7ND6L1G1D4F1R8U1R2U2"},
    {7, {100, 48}, "S4C2NR53D8R53U8D3R22D3L22"},
}};

// The hull's side, then its superstructure with the conning tower and the periscopes,
// then the stern; each goes on from where the one before ended.
constexpr std::array<const char*, 3> kHullScripts{{
    "S4BR2BU13L144D1L2D1L1D1R1D1L1F13R1D1R2D1R2D1R3D1R5L1D1R30D1R35D1R105U1R15U1R15U1R11U1"
    "R9U1R8U1R8U1R7L2R21NU3R4L1U2D4U2L23BU1R7U1R7U1R6U1R5U1R2D5F3R4U7L6U1R3U1R5U1R5U1R3U1"
    "R2U1R2U1R1U1",
    "L1U1L2U1L4U1L6U1L11R1L20R5G2E4R4ND6R6ND6R4F4BU3BL24L10U1R3D1L13U1R3D1L13L85U4E1R1F1ND4"
    "R7D1L7BL3L2U1R2D4L50U5R32BD5BL1U4E2U2L4ND3L4ND3L6R2D3U12L1NU10L1D12L3U3NR2U11L1NU8L2NU7"
    "L2F1D8R3L10G2D3",
    "BD5L23U4E1R1F1ND4R2D1L2BL3L7U1R7BD4L60U10",
}};

// The lamp of each compartment (index 1-8), on the text row of its label.
constexpr std::array<PixelPos, kCompartmentCount + 1> kLamps{{
    {0, 0},
    {150, 166},
    {20, 166},
    {20, 150},
    {150, 150},
    {20, 134},
    {150, 134},
    {20, 118},
    {150, 118},
}};

// Closed shapes of the hull filled for a damaged compartment without an outline.
struct HullFill {
  int compartment;
  std::array<PixelPos, 2> seeds;
};

constexpr std::array<HullFill, 2> kHullFills{{
    {6, {{{124, 30}, {130, 32}}}},
    {8, {{{124, 40}, {124, 43}}}},
}};

// The report does not let the periscope be moved or a torpedo be fired.
constexpr std::array<int, 3> kDisabledEvents{2, 4, 8};

bool isDamaged(const GameState& state, int compartment) { return state.compartmentDamaged[compartment] > 0; }

void drawDamagedOutlines(Game& game) {
  for (const Outline& outline : kOutlines) {
    if (!isDamaged(game.state, outline.compartment)) continue;
    game.display.setPixel(outline.start.x, outline.start.y, kDamageColour);
    game.platform.drawScript(outline.script);
  }
}

// A flat ellipse for the waterline, then the scripts from its centre; a dotted deck.
void drawHull(Game& game) {
  Display& display = game.display;
  display.drawCircle(146, 60, 115, kHullColour, 0.07);
  for (const char* script : kHullScripts) {
    display.setDrawingColour(kHullColour);
    game.platform.drawScript(script);
  }
  display.drawLine(30, 39, 120, 31, kHullColour);
  for (int x = 40; x <= 240; x += 8) display.setPixel(x, 49, kHullColour);
}

void printLine(Display& display, int row, const char* text) {
  display.locate(row, 7);
  display.printText(text);
  display.newLine();
}

void drawLabels(Display& display) {
  printLine(display, 16, "CONTROL RM        CONNING TOWER");
  printLine(display, 18, "ENGINE RM         PERISCOPES");
  printLine(display, 20, "BATTERY RM        FUEL TANKS");
  printLine(display, 22, "TORPEDO RM        RADIO RM");
  display.drawBox(0, 100, 319, 199, kHullColour);
  display.drawBox(2, 102, 317, 197, kHullColour);
}

void drawLampBoard(Game& game) {
  for (int c = 1; c <= kCompartmentCount; ++c) {
    game.display.stampSprite(kLamps[c].x, kLamps[c].y, game.sprites.lampOff, StampMode::Xor);
  }
}

void fillHullShapes(Display& display, int compartment) {
  for (const HullFill& fill : kHullFills) {
    if (fill.compartment != compartment) continue;
    for (const PixelPos seed : fill.seeds) {
      display.floodFill(seed.x, seed.y, kDamageColour, kHullColour);
    }
  }
}

void lightDamagedLamps(Game& game) {
  for (int c = 1; c <= kCompartmentCount; ++c) {
    if (!isDamaged(game.state, c)) continue;
    game.display.stampSprite(kLamps[c].x, kLamps[c].y, game.sprites.lampOn, StampMode::Pset);
    fillHullShapes(game.display, c);
  }
}

}  // namespace

void damageReport(Game& game) {
  game.platform.playTone(37, 0);  // silences whatever was sounding
  for (const int n : kDisabledEvents) game.platform.keyboard.disableKeyEvent(n);
  Display& display = game.display;
  display.clearScreen();
  display.setColours(8, 1);
  game.state.awayFromControlRoom = Away::kOnOtherScreen;
  drawDamagedOutlines(game);
  drawHull(game);
  drawLabels(display);
  drawLampBoard(game);
  lightDamagedLamps(game);
  game.state.lastKey = waitForCommandKey(game);
  commandKeys(game, std::string(game.state.lastKey));
  returnToControlRoom(game);
}

}  // namespace subpatrol
