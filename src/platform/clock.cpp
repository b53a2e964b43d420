/*
 * Converts between WallTime and text, and moves a WallTime by a number of seconds. advanceWallTime
 * turns the start into a day count times 86400 plus the time of day, adds the floored offset and
 * splits the total into days and second of day, rebuilding the date from the days. The parsers
 * accept only the exact digit layout with calendar-valid values.
 */
#include "platform/clock.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

namespace subpatrol {
namespace {

// Days since 1970-01-01 of a proleptic Gregorian date, and back (H. Hinnant's algorithms).
std::int64_t daysFromCivil(std::int64_t y, int m, int d) {
  // January and February are counted as the last months of the previous year, which puts any leap
  // day at the year's end.
  y -= m <= 2;
  // Floor division for negative years: y -1 gives (-400)/400 = -1, not 0.
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const std::int64_t yoe = y - era * 400;
  // Day of a year that starts in March: m 3 gives (0+2)/5 = 0, and m 1 gives (1530+2)/5 = 306.
  const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

void civilFromDays(std::int64_t z, WallTime& t) {
  z += 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const std::int64_t doe = z - era * 146097;
  const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const std::int64_t mp = (5 * doy + 2) / 153;
  t.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  t.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  t.year = static_cast<int>(yoe + era * 400 + (t.month <= 2));
}

// Three numbers separated by `separator` with the given digit counts.
bool threeNumbers(const std::string& text, char separator, const int (&digits)[3], int (&values)[3]) {
  std::size_t at = 0;
  for (int i = 0; i < 3; ++i) {
    // Each later number must start with the separator. The text must end right after the last
    // digit, so "1:02:03" fails at its second character.
    if (i > 0 && (at >= text.size() || text[at++] != separator)) return false;
    values[i] = 0;
    for (int d = 0; d < digits[i]; ++d, ++at) {
      if (at >= text.size() || text[at] < '0' || text[at] > '9') return false;
      values[i] = values[i] * 10 + (text[at] - '0');
    }
  }
  return at == text.size();
}

int daysInMonth(int month, int year) {
  static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : days[month - 1];
}

}  // namespace

WallTime advanceWallTime(const WallTime& start, double seconds) {
  const std::int64_t startSeconds = daysFromCivil(start.year, start.month, start.day) * 86400 +
                                    start.hour * 3600 + start.minute * 60 + start.second;
  const std::int64_t total = startSeconds + static_cast<std::int64_t>(std::floor(seconds));
  std::int64_t days = total / 86400, secondOfDay = total % 86400;
  // Division truncates toward zero, so -1 second gives days 0 and secondOfDay -1, which become day
  // -1 and 86399.
  if (secondOfDay < 0) {
    secondOfDay += 86400;
    --days;
  }
  WallTime t;
  civilFromDays(days, t);
  t.hour = static_cast<int>(secondOfDay / 3600);
  t.minute = static_cast<int>(secondOfDay / 60 % 60);
  t.second = static_cast<int>(secondOfDay % 60);
  return t;
}

std::string formatClock(const WallTime& time) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", time.hour, time.minute, time.second);
  return text;
}

std::string formatDate(const WallTime& time) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d-%02d-%04d", time.month, time.day, time.year);
  return text;
}

std::optional<WallTime> parseClock(const std::string& text) {
  int v[3];
  if (!threeNumbers(text, ':', {2, 2, 2}, v) || v[0] > 23 || v[1] > 59 || v[2] > 59) return std::nullopt;
  WallTime t;
  t.hour = v[0];
  t.minute = v[1];
  t.second = v[2];
  return t;
}

std::optional<WallTime> parseDate(const std::string& text) {
  int v[3];
  if (!threeNumbers(text, '-', {2, 2, 4}, v) || v[0] < 1 || v[0] > 12 || v[1] < 1 ||
      v[1] > daysInMonth(v[0], v[2])) {
    return std::nullopt;
  }
  WallTime t;
  t.month = v[0];
  t.day = v[1];
  t.year = v[2];
  return t;
}

}  // namespace subpatrol
