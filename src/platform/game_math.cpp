#include "platform/game_math.h"

#include <cmath>
#include <cstdint>
#include <limits>

// Everything is worked in double and rounded to float once at the end, from polynomials in
// a reduced argument: 29 bits to spare make the float right to its last bit. Only +, -, *,
// / and the exact steps (floor, fmod, frexp, ldexp, nearbyint) are used, which IEEE
// arithmetic gives alike everywhere.
namespace subpatrol {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();
// Pi over two in two parts: the first with its low bits zero, so that k times it is exact
// for every k the reduction below meets in play.
constexpr double kHalfPiHigh = 1.57079632673412561417e+00;
constexpr double kHalfPiLow = 6.07710050650619224932e-11;
constexpr double kHalfPi = 1.57079632679489655800e+00;
constexpr double kTwoOverPi = 6.36619772367581382433e-01;
constexpr double kTwoPi = 6.28318530717958647692e+00;
constexpr double kSixthOfPi = 5.23598775598298873077e-01;
constexpr double kRootThree = 1.73205080756887729353e+00;
constexpr double kTanTwelfthOfPi = 2.67949192431122706473e-01;
constexpr double kLn2High = 6.93147180369123816490e-01;
constexpr double kLn2Low = 1.90821492927058770002e-10;
constexpr double kRootHalf = 7.07106781186547524401e-01;
// Beyond these e^y is no finite double, or no double above zero.
constexpr double kLargestExponent = 709.782712893383973096;
constexpr double kSmallestExponent = -745.133219101941108420;
// Arguments further round than this are first brought within a turn.
constexpr double kFarRound = 1e15;

// sin and cos of r, |r| <= pi/4, by their series.
double sineSeries(double r) {
  const double r2 = r * r;
  return r * (1 + r2 * (-1.0 / 6 +
                        r2 * (1.0 / 120 + r2 * (-1.0 / 5040 +
                                                r2 * (1.0 / 362880 +
                                                      r2 * (-1.0 / 39916800 +
                                                            r2 * (1.0 / 6227020800 +
                                                                  r2 * (-1.0 / 1307674368000 +
                                                                        r2 * (1.0 / 355687428096000)))))))));
}

double cosineSeries(double r) {
  const double r2 = r * r;
  return 1 + r2 * (-1.0 / 2 +
                   r2 * (1.0 / 24 +
                         r2 * (-1.0 / 720 +
                               r2 * (1.0 / 40320 +
                                     r2 * (-1.0 / 3628800 +
                                           r2 * (1.0 / 479001600 + r2 * (-1.0 / 87178291200 +
                                                                         r2 * (1.0 / 20922789888000))))))));
}

// x as k quarter turns and a remainder r, |r| <= pi/4; the quarter is k mod 4.
double reduced(double x, int& quarter) {
  if (std::fabs(x) > kFarRound) x = std::fmod(x, kTwoPi);
  const double k = std::nearbyint(x * kTwoOverPi);
  quarter = static_cast<int>(static_cast<std::int64_t>(k) & 3);
  return (x - k * kHalfPiHigh) - k * kHalfPiLow;
}

double sine(double x) {
  if (!std::isfinite(x)) return kNaN;
  int quarter = 0;
  const double r = reduced(x, quarter);
  switch (quarter) {
    case 0: return sineSeries(r);
    case 1: return cosineSeries(r);
    case 2: return -sineSeries(r);
    default: return -cosineSeries(r);
  }
}

double cosine(double x) {
  if (!std::isfinite(x)) return kNaN;
  int quarter = 0;
  const double r = reduced(x, quarter);
  switch (quarter) {
    case 0: return cosineSeries(r);
    case 1: return -sineSeries(r);
    case 2: return -cosineSeries(r);
    default: return sineSeries(r);
  }
}

// atan t for 0 <= t <= tan(pi/12), by its series.
double arcTangentSeries(double t) {
  const double t2 = t * t;
  double sum = 0;
  for (int n = 29; n >= 3; n -= 2) sum = t2 * ((n % 4 == 1 ? 1.0 : -1.0) / n + sum);
  return t * (1 + sum);
}

// atan t for 0 <= t <= 1: beyond tan(pi/12), as pi/6 plus the arc tangent of what is left.
double arcTangentToOne(double t) {
  if (t <= kTanTwelfthOfPi) return arcTangentSeries(t);
  return kSixthOfPi + arcTangentSeries((t * kRootThree - 1) / (t + kRootThree));
}

double arcTangent(double x) {
  if (std::isnan(x)) return x;
  const double a = std::fabs(x);
  const double angle = a > 1 ? kHalfPi - arcTangentToOne(1 / a) : arcTangentToOne(a);
  return x < 0 ? -angle : angle;
}

// ln a for a finite a > 0: a = m 2^e with m near 1, and ln m = 2 atanh((m-1)/(m+1)).
double logarithm(double a) {
  int e = 0;
  double m = std::frexp(a, &e);
  if (m < kRootHalf) {
    m *= 2;
    --e;
  }
  const double z = (m - 1) / (m + 1), z2 = z * z;
  double sum = 0;
  for (int n = 21; n >= 3; n -= 2) sum = z2 * (1.0 / n + sum);
  return e * kLn2High + (2 * z * (1 + sum) + e * kLn2Low);
}

// e^y: y = k ln 2 + r with |r| <= ln 2 / 2, and e^r by its series.
double exponential(double y) {
  if (y > kLargestExponent) return kInfinity;
  if (y < kSmallestExponent) return 0;
  const double k = std::nearbyint(y / (kLn2High + kLn2Low));
  const double r = (y - k * kLn2High) - k * kLn2Low;
  double sum = 1;
  for (int n = 22; n >= 1; --n) sum = 1 + r * sum / n;
  return std::ldexp(sum, static_cast<int>(k));
}

bool isWhole(double x) { return std::floor(x) == x; }
bool isOddWhole(double x) { return isWhole(x) && std::fabs(std::fmod(x, 2.0)) == 1; }

// The C library's answers where a power has no plain value; false for the plain cases.
bool specialPower(double b, double e, double& result) {
  if (e == 0 || b == 1) return result = 1, true;
  if (std::isnan(b) || std::isnan(e)) return result = kNaN, true;
  const bool oddSign = std::signbit(b) && isOddWhole(e);
  if (b == 0 || std::isinf(b)) {
    const bool large = (b == 0) == (e < 0);
    result = large ? kInfinity : 0;
    if (oddSign) result = -result;
    return true;
  }
  if (std::isinf(e)) {
    const double a = std::fabs(b);
    result = a == 1 ? 1 : ((a > 1) == (e > 0) ? kInfinity : 0);
    return true;
  }
  if (b < 0 && !isWhole(e)) return result = kNaN, true;
  return false;
}

double power(double b, double e) {
  double result = 0;
  if (specialPower(b, e, result)) return result;
  result = exponential(e * logarithm(std::fabs(b)));
  return b < 0 && isOddWhole(e) ? -result : result;
}

}  // namespace

float gameSin(float radians) { return static_cast<float>(sine(radians)); }
float gameCos(float radians) { return static_cast<float>(cosine(radians)); }
float gameAtan(float x) { return static_cast<float>(arcTangent(x)); }

float gamePow(float base, float exponent) {
  const double result = power(base, exponent);
  // Beyond the float's range the power is an infinity, as the C library's is.
  if (std::fabs(result) > std::numeric_limits<float>::max() && std::isfinite(result)) {
    return result > 0 ? std::numeric_limits<float>::infinity() : -std::numeric_limits<float>::infinity();
  }
  return static_cast<float>(result);
}

}  // namespace subpatrol
