// The game's own sines, cosines, arc tangents and powers agree with the C library's to the
// float's last bit (angles within a hundred thousand radians), and give the C library's
// answers at zeros, infinities and NaNs.
#include "platform/game_math.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>

namespace subpatrol {
namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// How many floats lie between a and b (0 when equal, 1 when neighbours).
std::int64_t floatsApart(float a, float b) {
  const auto ordered = [](float f) {
    std::int32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    return bits < 0 ? std::int64_t{INT32_MIN} - bits : std::int64_t{bits};
  };
  return std::llabs(ordered(a) - ordered(b));
}

// Both NaN, or within one float of each other.
::testing::AssertionResult closeTo(float ours, float library, const char* what, float argument) {
  if (std::isnan(ours) && std::isnan(library)) return ::testing::AssertionSuccess();
  if (floatsApart(ours, library) <= 1) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << what << "(" << argument << ") = " << ours << ", the library's " << library;
}

TEST(GameMath, SinesCosinesAndArcTangentsAgreeToTheLastBit) {
  std::mt19937 numbers(1943);
  // Angles far round (set by hand, say) need only come out the same on every host.
  std::uniform_real_distribution<float> play(-20.0f, 20.0f), far(-1e5f, 1e5f), tiny(-1e-3f, 1e-3f);
  for (int i = 0; i < 200000; ++i) {
    for (const float x : {play(numbers), far(numbers), tiny(numbers)}) {
      ASSERT_TRUE(closeTo(gameSin(x), std::sin(x), "sin", x));
      ASSERT_TRUE(closeTo(gameCos(x), std::cos(x), "cos", x));
      ASSERT_TRUE(closeTo(gameAtan(x), std::atan(x), "atan", x));
    }
  }
  for (const float x : {0.0f, -0.0f, 1.5708f, 3.1416f, 6.2832f, kInf, -kInf, kNaN}) {
    EXPECT_TRUE(closeTo(gameSin(x), std::sin(x), "sin", x));
    EXPECT_TRUE(closeTo(gameCos(x), std::cos(x), "cos", x));
    EXPECT_TRUE(closeTo(gameAtan(x), std::atan(x), "atan", x));
  }
}

TEST(GameMath, PowersAgreeToTheLastBit) {
  std::mt19937 numbers(1943);
  std::uniform_real_distribution<float> base(0.0f, 3000.0f), exponent(-3.0f, 3.0f), unit(-1.0f, 1.0f);
  for (int i = 0; i < 200000; ++i) {
    const float b = base(numbers), e = exponent(numbers), u = unit(numbers);
    ASSERT_TRUE(closeTo(gamePow(b, e), std::pow(b, e), "pow", b));
    ASSERT_TRUE(closeTo(gamePow(u, 6.0f), std::pow(u, 6.0f), "pow6", u));
  }
}

TEST(GameMath, PowersAtZerosInfinitiesAndNaNsAreTheLibrarys) {
  const float bases[] = {0.0f, -0.0f, 1.0f, -1.0f, 2.0f, -2.0f, 0.5f, -0.5f, kInf, -kInf, kNaN, 1e30f};
  const float exponents[] = {0.0f, 1.0f, 2.0f, 3.0f, -1.0f, -2.0f, 0.5f, -0.5f, kInf, -kInf, kNaN, 1.6f};
  for (const float b : bases) {
    for (const float e : exponents) {
      const float ours = gamePow(b, e), library = std::pow(b, e);
      EXPECT_TRUE(closeTo(ours, library, "pow", b)) << "^" << e;
      if (!std::isnan(library)) {
        EXPECT_EQ(std::signbit(ours), std::signbit(library)) << b << "^" << e;
      }
    }
  }
}

}  // namespace
}  // namespace subpatrol
