// The damage report: the cutaway of the boat, its lamp board and the fills of the hull's
// own shapes. A report is ended with "R", which shows it again without clearing the
// screen, so the picture can be read afterwards.
#include "stations/damage_report.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <set>
#include <utility>

#include "control_room/panel_layout.h"
#include "control_room_fixture.h"
#include "state/screens.h"

namespace subpatrol {
namespace {

using Pixels = std::set<std::pair<int, int>>;

// The lamp of each compartment (1-8) by the centre of its ring.
constexpr PixelPos kLampCentres[] = {
    {0, 0}, {156, 172}, {26, 172}, {26, 156}, {156, 156}, {26, 140}, {156, 140}, {26, 124}, {156, 124},
};

class DamageReport : public ::testing::Test {
 protected:
  // Shows the report for these damaged compartments and leaves it with `key`; returns the
  // screen it switched to.
  Screen show(std::initializer_list<int> damaged, char key = 'R') {
    for (int c = 1; c <= kCompartmentCount; ++c) room.game.state.compartmentDamaged[c] = 0;
    for (const int c : damaged) room.game.state.compartmentDamaged[c] = 1;
    room.host.type(KeyPress{key, 0});
    try {
      damageReport(room.game);
    } catch (const ScreenSwitch& change) {
      return change.next;
    }
    ADD_FAILURE() << "the damage report returned";
    return Screen::DamageReport;
  }

  // Every pixel of a colour in the upper half, where the boat is drawn.
  Pixels upperHalf(int colour) const {
    Pixels found;
    for (int y = 0; y < 100; ++y) {
      for (int x = 0; x < Display::kWidth; ++x) {
        if (room.pixel(x, y) == colour) found.emplace(x, y);
      }
    }
    return found;
  }

  int count(int colour) const {
    int n = 0;
    for (int y = 0; y < Display::kHeight; ++y) {
      for (int x = 0; x < Display::kWidth; ++x) n += room.pixel(x, y) == colour;
    }
    return n;
  }

  testing::ControlRoomFixture room;
};

// The hull, the labels and eight unlit lamps, and nothing in colour 2.
TEST_F(DamageReport, NoDamageShowsNothingInColourTwo) {
  ASSERT_EQ(show({}), Screen::DamageReport);
  EXPECT_EQ(count(2), 0);
  EXPECT_EQ(room.pixel(146, 52), 1);  // the waterline ellipse, 8 below its centre
  for (int c = 1; c <= kCompartmentCount; ++c) {
    EXPECT_EQ(room.pixel(kLampCentres[c].x, kLampCentres[c].y), 0) << c;
  }
  EXPECT_EQ(testing::compareWithGolden(room.platform.display, "damage_report_none"), "");
}

// One compartment damaged lights its own lamp and no other.
TEST_F(DamageReport, EachCompartmentLightsItsOwnLamp) {
  for (int damaged = 1; damaged <= kCompartmentCount; ++damaged) {
    ASSERT_EQ(show({damaged}), Screen::DamageReport);
    for (int c = 1; c <= kCompartmentCount; ++c) {
      EXPECT_EQ(room.pixel(kLampCentres[c].x, kLampCentres[c].y), c == damaged ? 2 : 0)
          << "damaged " << damaged << ", lamp " << c;
    }
  }
}

struct FillCase {
  int compartment;
  PixelPos seeds[2];             // where the fills start
  int left, top, right, bottom;  // the hull shapes they fill
};

// The periscopes and the conning tower have no outline: closed shapes of the hull are
// filled, and the fills stay inside them.
TEST_F(DamageReport, PeriscopeAndConningTowerFillsStayInsideTheirShapes) {
  const FillCase cases[] = {
      {6, {{124, 30}, {130, 32}}, 123, 29, 130, 38},
      {8, {{124, 40}, {124, 43}}, 111, 38, 140, 46},
  };
  for (const FillCase& c : cases) {
    ASSERT_EQ(show({c.compartment}), Screen::DamageReport);
    for (const PixelPos seed : c.seeds) EXPECT_EQ(room.pixel(seed.x, seed.y), 2) << c.compartment;
    const Pixels filled = upperHalf(2);
    for (const auto& [x, y] : filled) {
      EXPECT_TRUE(x >= c.left && x <= c.right && y >= c.top && y <= c.bottom)
          << "compartment " << c.compartment << " filled (" << x << ", " << y << ")";
    }
  }
}

// Every compartment damaged: six outlines, eight lit lamps and four fills. The boat in
// colour 2 is exactly the outlines together with the fills, so no fill ran out through a
// gap when the outlines were there too.
TEST_F(DamageReport, EveryCompartmentDamaged) {
  ASSERT_EQ(show({1, 2, 3, 4, 5, 7}), Screen::DamageReport);
  Pixels expected = upperHalf(2);
  ASSERT_EQ(show({6, 8}), Screen::DamageReport);
  expected.merge(upperHalf(2));
  ASSERT_EQ(show({1, 2, 3, 4, 5, 6, 7, 8}), Screen::DamageReport);
  EXPECT_EQ(upperHalf(2), expected);
  for (int c = 1; c <= kCompartmentCount; ++c) {
    EXPECT_EQ(room.pixel(kLampCentres[c].x, kLampCentres[c].y), 2) << c;
  }
  EXPECT_EQ(testing::compareWithGolden(room.platform.display, "damage_report_all"), "");
}

// Leaving with a key that is not a command key clears the screen for the control room.
// While the report waits, the periscope and firing keys are off and the radar key is on.
TEST_F(DamageReport, OtherKeyLeadsBackToTheControlRoom) {
  room.enableKeyEvents();
  ASSERT_EQ(show({3}, 'x'), Screen::ControlRoom);
  EXPECT_EQ(room.game.state.lastKey, "x");
  EXPECT_EQ(room.game.state.awayFromControlRoom, 0);
  EXPECT_EQ(count(0), Display::kWidth * Display::kHeight);
  for (int n = 1; n <= kKeyEventCount; ++n) {
    EXPECT_EQ(room.platform.keyboard.enabled(n), n != 2 && n != 4 && n != 8) << n;
  }
}

}  // namespace
}  // namespace subpatrol
