#pragma once
// SHA-256, for digests that must not give away what they were made of (the access code).
#include <string>
#include <string_view>

namespace subpatrol {

// The digest of `data` as 64 lower-case hexadecimal digits.
std::string sha256Hex(std::string_view data);

}  // namespace subpatrol
