#pragma once
// How numbers are laid out as text: the free layout of printNumber and the formatted
// layout of printUsing.
#include <string>
#include <string_view>

namespace subpatrol {

// Free layout: sign or blank, shortest form with at most 7 significant digits, a blank.
// 0.5 gives " .5 ", -3 gives "-3 ", 1E+07 for values too long for 7 digits.
std::string formatNumber(double value);

// Formatted layout. "#" runs are number fields (rounded, right-aligned; a value too wide
// for its field is printed whole after a "%"); "\...\" is a text field as wide as the
// backslashes span. Other characters are copied. The first text field takes `text`,
// the first number field takes `value`; the format is reused when it holds no field of
// a kind that is given.
std::string formatUsing(std::string_view format, std::string_view text, double value);
std::string formatUsing(std::string_view format, double value);

}  // namespace subpatrol
