#include "command_line.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace subpatrol {
namespace {

// Three numbers separated by `separator` with the given digit counts.
bool threeNumbers(const std::string& text, char separator, const int (&digits)[3], int (&values)[3]) {
  std::size_t at = 0;
  for (int i = 0; i < 3; ++i) {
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

std::optional<double> parsePace(const std::string& text) {
  char* end = nullptr;
  const double pace = std::strtod(text.c_str(), &end);
  if (text.empty() || *end != '\0' || !(pace >= 0.1 && pace <= 1000)) return std::nullopt;
  return pace;
}

// The number of one of ORDER1-ORDER20, written as in its name; 0 for anything else.
int parseOrders(const std::string& text) {
  for (int orders = 1; orders <= 20; ++orders) {
    if (text == std::to_string(orders)) return orders;
  }
  return 0;
}

// A code the player can type: printable, without blanks, no longer than an input line.
bool typableCode(const std::string& code) {
  constexpr std::size_t kLongestLine = 254;
  if (code.empty() || code.size() > kLongestLine) return false;
  for (const char c : code) {
    if (c <= ' ' || c > '~') return false;
  }
  return true;
}

bool isOption(const std::string& argument) { return argument.rfind("--", 0) == 0; }

bool takesValue(const std::string& option) {
  for (const char* name : {"--keys", "--audio-log", "--data", "--clock", "--date", "--pace",
                           "--orders", "--access-code"}) {
    if (option == name) return true;
  }
  return false;
}

// Sets an option that takes a value; false (with `error` set) when the value is bad.
bool setValue(Options& options, const std::string& option, const std::string& value,
              std::string& error) {
  if (option == "--keys") {
    options.keysFile = value;
  } else if (option == "--audio-log") {
    options.audioLogFile = value;
  } else if (option == "--data") {
    options.dataDirectory = value;
  } else if (option == "--pace") {
    if (!(options.stepsPerSecond = parsePace(value))) error = "--pace wants steps per second (0.1-1000), not " + value;
  } else if (option == "--orders") {
    options.ordersNumber = parseOrders(value);
    if (options.ordersNumber == 0) error = "--orders wants a number from 1 to 20, not " + value;
  } else if (option == "--access-code") {
    // The code itself is never repeated in a message.
    options.accessCode = value;
    if (!typableCode(value)) {
      error = "--access-code wants 1 to 254 printable characters without blanks";
    }
  } else if (option == "--clock") {
    if (!(options.clock = parseClock(value))) error = "--clock wants HH:MM:SS, not " + value;
  } else if (!(options.date = parseDate(value))) {
    error = "--date wants MM-DD-YYYY, not " + value;
  }
  return error.empty();
}

}  // namespace

const char* const kUsage =
    "usage: subpatrol [--fullscreen] [--data DIR] [--pace N] [--orders N] [--access-code CODE]\n"
    "       subpatrol --headless [--keys FILE] [--clock HH:MM:SS] [--date MM-DD-YYYY]\n"
    "                 [--data DIR] [--audio-log FILE] [--pace N] [--orders N]\n"
    "                 [--access-code CODE]\n";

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

std::optional<Options> parseCommandLine(const std::vector<std::string>& arguments, std::string& error) {
  Options options;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& option = arguments[i];
    if (option == "--headless") { options.headless = true; continue; }
    if (option == "--fullscreen") { options.fullscreen = true; continue; }
    if (!takesValue(option)) {
      error = (isOption(option) ? "unknown option " : "unknown argument ") + option;
      return std::nullopt;
    }
    if (i + 1 >= arguments.size() || isOption(arguments[i + 1])) {
      error = option + " needs a value";
      return std::nullopt;
    }
    if (!setValue(options, option, arguments[++i], error)) return std::nullopt;
  }
  if (!options.headless && (!options.keysFile.empty() || !options.audioLogFile.empty() ||
                            options.clock || options.date)) {
    error = "--keys, --clock, --date and --audio-log go with --headless";
    return std::nullopt;
  }
  return options;
}

}  // namespace subpatrol
