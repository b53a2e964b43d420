#pragma once
// Emscripten's C++ library (libc++ 14) has std::from_chars for integers only; the game reads
// its decimal numbers with the one for double. This supplies it, from strtod (which rounds
// correctly too), to every file of the game in the web build. It takes what from_chars
// takes in its general format: no blanks or "+" in front, no hexadecimal.
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <string>
#include <system_error>
#include <version>

#ifndef __cpp_lib_to_chars
namespace std {

inline from_chars_result from_chars(const char* first, const char* last, double& value,
                                    chars_format = chars_format::general) {
  if (first == last || std::isspace(static_cast<unsigned char>(*first)) || *first == '+') {
    return {first, errc::invalid_argument};
  }
  std::string text(first, last);
  const std::size_t signLength = text[0] == '-' ? 1 : 0;
  if (text.compare(signLength, 2, "0x") == 0 || text.compare(signLength, 2, "0X") == 0) {
    text.resize(signLength + 1);  // read as from_chars does: the "0" before the x
  }
  errno = 0;
  char* end = nullptr;
  const double parsed = std::strtod(text.c_str(), &end);
  const auto length = static_cast<std::size_t>(end - text.c_str());
  if (length == 0) return {first, errc::invalid_argument};
  if (errno == ERANGE) return {first + length, errc::result_out_of_range};
  value = parsed;
  return {first + length, errc{}};
}

}  // namespace std
#endif
