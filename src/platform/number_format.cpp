/*
 * Turns numbers into text in two ways. formatNumber rounds to single precision, finds the fewest
 * digits that read back as the same float, and lays them out fixed or in E notation. formatUsing
 * walks a format, replacing each run of '#' with a rounded, right-aligned number and each closed
 * backslash pair with a padded text field. Both raise an illegal function call for a value that is
 * not finite.
 */
#include "platform/number_format.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/game_error.h"
#include "platform/rounding.h"

namespace subpatrol {
namespace {

constexpr int kSignificantDigits = 7;

// Digits and decimal exponent of |value| with the fewest digits (at most 7) that still
// read back as the same single-precision number.
struct Decimal {
  std::string digits;  // no leading or trailing zeros
  int exponent = 0;    // value = 0.d1d2d3... x 10^exponent
};

Decimal shortestDecimal(float value) {
  char buffer[32];
  // Tries 1 digit, then 2, up to 7. At 7 the last attempt is kept even when it does not read back
  // exactly, so no more than 7 digits come out.
  for (int precision = 1; precision <= kSignificantDigits; ++precision) {
    std::snprintf(buffer, sizeof buffer, "%.*e", precision - 1, static_cast<double>(value));
    if (precision == kSignificantDigits || std::strtof(buffer, nullptr) == value) break;
  }
  Decimal d;
  // Gathers the digits before the exponent and drops the point; the value is a magnitude, so no
  // sign appears.
  for (const char* p = buffer; *p != 'e'; ++p) {
    if (*p >= '0' && *p <= '9') d.digits += *p;
  }
  // Adding one moves from d.ddd form to 0.ddd form: 12.5 prints as 1.25e+01, which gives digits
  // 125 and exponent 2.
  d.exponent = std::atoi(std::strchr(buffer, 'e') + 1) + 1;
  while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
  return d;
}

std::string fixedLayout(const Decimal& d) {
  const int count = static_cast<int>(d.digits.size());
  std::string text;
  if (d.exponent <= 0) {
    // Example: .0012 has digits 12 and exponent -2, which gives a point, two zeros, then 12.
    text.append(1, '.').append(static_cast<std::size_t>(-d.exponent), '0').append(d.digits);
  } else if (d.exponent >= count) {
    text.append(d.digits).append(static_cast<std::size_t>(d.exponent - count), '0');
  } else {
    const auto split = static_cast<std::size_t>(d.exponent);
    text.append(d.digits, 0, split).append(1, '.').append(d.digits, split);
  }
  return text;
}

std::string scientificLayout(const Decimal& d) {
  std::string text(1, d.digits[0]);
  if (d.digits.size() > 1) text.append(1, '.').append(d.digits, 1);
  // Back to d.ddd form. The power is padded to two digits, so 10000000 gives 1E+07, not 1E+7.
  const int exponent = d.exponent - 1;
  const std::string power = std::to_string(std::abs(exponent));
  text.append(1, 'E').append(1, exponent < 0 ? '-' : '+');
  if (power.size() < 2) text.append(1, '0');
  return text.append(power);
}

// Fixed layout while it needs no more than 7 digit places, else E notation.
std::string magnitudeText(float magnitude) {
  if (magnitude == 0.0f) return "0";
  const Decimal d = shortestDecimal(magnitude);
  const int count = static_cast<int>(d.digits.size());
  // With a positive exponent this counts whole places; otherwise it counts places after the point.
  // So .0001234 (count 4, exponent -3) takes 7 places and stays fixed.
  const bool fitsFixed =
      d.exponent > 0 ? d.exponent <= kSignificantDigits : count - d.exponent <= kSignificantDigits;
  return fitsFixed ? fixedLayout(d) : scientificLayout(d);
}

std::string numberField(int width, double value) {
  const std::string number = std::to_string(roundHalfAway(value));
  // A field too narrow shows the whole number: width 3 and 1234.5 give %1235.
  if (static_cast<int>(number.size()) > width) return "%" + number;
  return std::string(static_cast<std::size_t>(width) - number.size(), ' ') + number;
}

std::string textField(int width, std::string_view text) {
  std::string field(text.substr(0, static_cast<std::size_t>(width)));
  field.resize(static_cast<std::size_t>(width), ' ');
  return field;
}

// Length of the text field starting with the backslash at `start`, or 0 if unclosed.
std::size_t textFieldLength(std::string_view format, std::size_t start) {
  const auto close = format.find('\\', start + 1);
  return close == std::string_view::npos ? 0 : close - start + 1;
}

}  // namespace

std::string formatNumber(double value) {
  if (!std::isfinite(value)) illegalFunctionCall();
  const auto single = static_cast<float>(value);
  // The sign comes from the float, with a blank in place of a plus.
  std::string text(1, single < 0 ? '-' : ' ');
  return text.append(magnitudeText(std::fabs(single))).append(1, ' ');
}

std::string formatUsing(std::string_view format, std::string_view text, double value) {
  if (!std::isfinite(value)) illegalFunctionCall();
  std::string out;
  for (std::size_t i = 0; i < format.size();) {
    if (format[i] == '#') {
      const auto end = format.find_first_not_of('#', i);
      // A run that reaches the end of the format ends there.
      const auto width = (end == std::string_view::npos ? format.size() : end) - i;
      out += numberField(static_cast<int>(width), value);
      i += width;
    } else if (format[i] == '\\' && textFieldLength(format, i) > 0) {
      // The width counts both backslashes, so a backslash, two blanks and a backslash make a field
      // four wide.
      const auto width = textFieldLength(format, i);
      out += textField(static_cast<int>(width), text);
      i += width;
    } else {
      // This also copies a lone backslash whose field never closes.
      out += format[i++];
    }
  }
  return out;
}

// With no text given, each text field is filled with blanks.
std::string formatUsing(std::string_view format, double value) { return formatUsing(format, "", value); }

}  // namespace subpatrol
