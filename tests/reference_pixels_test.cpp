// Our ellipses and lines against every pixel that an independent GW-BASIC-compatible
// interpreter lit for the same calls: tests/fixtures/ellipses.txt and clipped_lines.txt.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/display.h"

namespace subpatrol {
namespace {

using Pixels = std::set<std::pair<int, int>>;

// One line of a reference file: the call's arguments as written, then the lit pixels.
struct ReferenceCase {
  // The arguments stay as the fixture's text, so a Departure matches only the same spelling:
  // aspect "2.0" matches "2.0" but not "2".
  std::vector<std::string> arguments;
  Pixels lit;
};

// Splits one "x,y" item at its first comma, so "-3,12" gives (-3, 12).
std::pair<int, int> parsePixel(const std::string& item) {
  const auto comma = item.find(',');
  return {std::stoi(item.substr(0, comma)), std::stoi(item.substr(comma + 1))};
}

// The first argumentCount whitespace-separated items of a line are arguments and the rest are lit
// pixels. Blank lines and lines starting with '#' are skipped. A missing file yields no cases,
// which each test's ASSERT_FALSE turns into a failure.
std::vector<ReferenceCase> readReference(const std::string& name, std::size_t argumentCount) {
  std::ifstream in(std::string(SUBPATROL_FIXTURES) + "/" + name);
  std::vector<ReferenceCase> cases;
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream items(line);
    ReferenceCase c;
    std::string item;
    while (c.arguments.size() < argumentCount && items >> item) c.arguments.push_back(item);
    while (items >> item) c.lit.insert(parsePixel(item));
    cases.push_back(std::move(c));
  }
  return cases;
}

// Any non-zero colour counts as lit. Coordinates are made relative to the origin, so an ellipse
// centred at (160, 100) that lights (160, 99) gives (0, -1), the form the fixture uses.
Pixels litPixels(const Display& display, int originX, int originY) {
  Pixels lit;
  for (int y = 0; y < Display::kHeight; ++y) {
    for (int x = 0; x < Display::kWidth; ++x) {
      if (display.readPixel(x, y) != 0) lit.emplace(x - originX, y - originY);
    }
  }
  return lit;
}

std::string listed(const Pixels& pixels) {
  std::string text;
  for (const auto& [x, y] : pixels) {
    text += ' ';
    text += std::to_string(x);
    text += ',';
    text += std::to_string(y);
  }
  // An empty side reads " none", so the message still names both sides.
  return text.empty() ? " none" : text;
}

// Empty when the pixels agree; else which pixels only one side has.
std::string difference(const Pixels& expected, const Pixels& drawn) {
  // Finds the set difference both ways: fixture pixels that were not drawn, and drawn pixels the
  // fixture lacks.
  Pixels missing, extra;
  for (const auto& p : expected) {
    if (!drawn.count(p)) missing.insert(p);
  }
  for (const auto& p : drawn) {
    if (!expected.count(p)) extra.insert(p);
  }
  if (missing.empty() && extra.empty()) return "";
  return "missing" + listed(missing) + "; extra" + listed(extra);
}

std::string joined(const std::vector<std::string>& arguments) {
  std::string text;
  for (const auto& a : arguments) {
    if (!text.empty()) text += ", ";
    text += a;
  }
  return text;
}

// Where we draw otherwise than that interpreter, and why.
struct Departure {
  const char* aspect;
  const char* radius;
  Pixels lit;
  const char* why;
};

// Each entry replaces the fixture's pixels for the one aspect and radius pair it names.
const Departure kDepartures[] = {
    {"2.0",
     "1",
     {{0, -1}, {0, 0}, {0, 1}},
     "the vertical radius is the given 1, so the outline reaches a pixel above and below the "
     "centre; that interpreter drops it to a dot, yet draws aspect 0.5 at radius 1 as a stroke"},
};

// Returns the first departure whose aspect and radius text match this case, otherwise the pixels
// the fixture lists.
const Pixels& expectedEllipse(const ReferenceCase& c) {
  for (const Departure& d : kDepartures) {
    if (c.arguments[0] == d.aspect && c.arguments[1] == d.radius) return d.lit;
  }
  return c.lit;
}

TEST(ReferencePixels, EllipsesMatchTheOldInterpreter) {
  const auto cases = readReference("ellipses.txt", 2);
  ASSERT_FALSE(cases.empty()) << "tests/fixtures/ellipses.txt is missing";
  auto display = std::make_unique<Display>();
  display->setGraphicsMode();
  for (const ReferenceCase& c : cases) {
    // Each case clears the screen first, so pixels left by earlier calls are not counted.
    display->clearScreen();
    // The fixture's first argument is the aspect and its second the radius, while drawCircle takes
    // the radius before the colour and the aspect last.
    display->drawCircle(160, 100, std::stoi(c.arguments[1]), 3, std::stod(c.arguments[0]));
    EXPECT_EQ(difference(expectedEllipse(c), litPixels(*display, 160, 100)), "")
        << "drawCircle(160, 100, " << c.arguments[1] << ", 3, " << c.arguments[0] << ")";
  }
}

TEST(ReferencePixels, LinesWithAnEndOffTheRasterMatchTheOldInterpreter) {
  const auto cases = readReference("clipped_lines.txt", 4);
  ASSERT_FALSE(cases.empty()) << "tests/fixtures/clipped_lines.txt is missing";
  auto display = std::make_unique<Display>();
  display->setGraphicsMode();
  for (const ReferenceCase& c : cases) {
    display->clearScreen();
    display->drawLine(std::stoi(c.arguments[0]), std::stoi(c.arguments[1]), std::stoi(c.arguments[2]),
                      std::stoi(c.arguments[3]), 3);
    // Line coordinates are absolute, so the origin is (0, 0); only on-raster pixels can be read
    // back and compared.
    EXPECT_EQ(difference(c.lit, litPixels(*display, 0, 0)), "")
        << "drawLine(" << joined(c.arguments) << ", 3)";
  }
}

}  // namespace
}  // namespace subpatrol
