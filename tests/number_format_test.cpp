#include "platform/number_format.h"

#include <gtest/gtest.h>

namespace subpatrol {
namespace {

TEST(NumberFormat, FreeLayout) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {0, " 0 "},
      {0.5, " .5 "},
      {-0.5, "-.5 "},
      {7, " 7 "},
      {-3, "-3 "},
      {24, " 24 "},
      {2.25, " 2.25 "},
      {0.1, " .1 "},
      {1.0 / 3, " .3333333 "},
      {1234567, " 1234567 "},
      {12345678, " 1.234568E+07 "},
      {1e7, " 1E+07 "},
      {0.001, " .001 "},
      {-123.4567, "-123.4567 "},
      {1e-9, " 1E-09 "},
  };
  // 12345678 needs eight digits, so it becomes 1.234568E+07, while 1234567 still fits as is.
  for (const auto& c : cases) EXPECT_EQ(formatNumber(c.value), c.text) << c.value;
}

TEST(NumberFormat, NumberFieldsRoundHalvesAwayFromZero) {
  const struct {
    const char* format;
    double value;
    const char* text;
  } cases[] = {
      {"####", 12.5, "  13"},      {"##", 7, " 7"},        {"###", -2.5, " -3"},
      {"######", 36040, " 36040"}, {"####", 0.49, "   0"}, {"##", 99.4, "99"},
      {"##", 123, "%123"},         {"##", -10, "%-10"},    {"x##y", 5, "x 5y"},
  };
  // "##" cannot hold 123 or -10, so the whole number is printed after "%". -2.5 rounds to -3, and
  // the "x" and "y" around the field are copied as they are.
  for (const auto& c : cases) EXPECT_EQ(formatUsing(c.format, c.value), c.text) << c.format << " " << c.value;
}

TEST(NumberFormat, TextFieldThenNumberField) {
  // The text field is 15 wide, so the 16-character label loses its last blank.
  EXPECT_EQ(formatUsing("\\             \\######", "SHIPS SUNK      ", 12),
            "SHIPS SUNK     "
            "    12");
  // 104300 exactly fills the six "#" places, so no blank precedes it.
  EXPECT_EQ(formatUsing("\\             \\######", "TOTAL TONNAGE   ", 104300),
            "TOTAL TONNAGE  "
            "104300");
  EXPECT_EQ(formatUsing("\\  \\", "AB", 0), "AB  ");  // padded to the field's width
}

}  // namespace
}  // namespace subpatrol
