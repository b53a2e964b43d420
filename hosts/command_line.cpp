/*
 * Turns command-line arguments and settings-file lines into Options through one table of rules.
 * Each rule names an option, says whether it takes a value, and points at a setter that checks the
 * value and writes one field. parseCommandLine walks the arguments, applies each rule through
 * apply, which works on a copy so a rejected value changes nothing, and then checks which options
 * may be combined. applySetting uses the same table but admits only rules marked as settings, and
 * helpText prints the same rows by group, so one row of the table serves parsing, the settings
 * file and the help alike.
 */
#include "command_line.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "key_card.h"
#include "platform/clock.h"

namespace subpatrol {
namespace {

// A whole number written plainly ("7", not "07", "+7" or "7.0") within [lowest, highest].
std::optional<int> wholeNumber(const std::string& text, int lowest, int highest) {
  // Compares the text with the decimal spelling of each candidate, so "07", "+7", " 7" and "7.0"
  // never match. The loop is at most a hundred and one steps for the ranges used here.
  for (int n = lowest; n <= highest; ++n) {
    if (text == std::to_string(n)) return n;
  }
  return std::nullopt;
}

// A number of pixels, from 1 to 5 digits without a leading zero.
std::optional<int> pixels(const std::string& text) {
  // At most five digits keeps the value at most 99999, so std::stoi cannot overflow an int. The
  // leading-zero test also turns down "0".
  if (text.empty() || text.size() > 5 || text[0] == '0') return std::nullopt;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
  }
  return std::stoi(text);
}

// A code the player can type: printable, without blanks, no longer than an input line.
bool typableCode(const std::string& code) {
  // A code longer than this could not be typed on one input line in the game.
  constexpr std::size_t kLongestLine = 254;
  if (code.empty() || code.size() > kLongestLine) return false;
  for (const char c : code) {
    // Rejects blanks, control characters and DEL. A byte of 0x80 or above is rejected whether char
    // is signed (it is negative, so <= ' ') or unsigned (it is > '~').
    if (c <= ' ' || c > '~') return false;
  }
  return true;
}

// Only the exact lowercase words count; "On" or "1" give nothing, which each caller reports as an
// error.
std::optional<bool> onOrOff(const std::string& text) {
  if (text == "on") return true;
  if (text == "off") return false;
  return std::nullopt;
}

// Each setter takes the option's value (a flag's is "on") and reports a bad one in `error`.
using Setter = void (*)(Options&, const std::string&, std::string&);

// Flags ignore their value: parseCommandLine always passes "on" to them.
void setHeadless(Options& o, const std::string&, std::string&) { o.headless = true; }
void setHelp(Options& o, const std::string&, std::string&) { o.help = true; }
void setVersion(Options& o, const std::string&, std::string&) { o.version = true; }
void setKeys(Options& o, const std::string& v, std::string&) { o.keysFile = v; }
void setAudioLog(Options& o, const std::string& v, std::string&) { o.audioLogFile = v; }
void setData(Options& o, const std::string& v, std::string&) { o.dataDirectory = v; }
void setRecord(Options& o, const std::string& v, std::string&) { o.recordFile = v; }
void setReplay(Options& o, const std::string& v, std::string&) { o.replayFile = v; }
void setTrace(Options& o, const std::string& v, std::string&) { o.traceFile = v; }
void setWindowed(Options& o, const std::string&, std::string&) { o.fullscreen = false; }

void setPace(Options& o, const std::string& v, std::string& error) {
  char* end = nullptr;
  const double pace = std::strtod(v.c_str(), &end);
  // An empty string must be caught on its own, because strtod then parses nothing and leaves end
  // at the terminator. The range test is written negated so that NaN, which fails every
  // comparison, is rejected too. "1e3" passes as 1000; "6x" fails on the trailing 'x'.
  if (v.empty() || *end != '\0' || !(pace >= 0.1 && pace <= 1000)) {
    error = "--pace wants steps per second (0.1-1000), not " + v;
  } else {
    o.stepsPerSecond = pace;
  }
}

void setOrders(Options& o, const std::string& v, std::string& error) {
  // The range starts at 1, so an option can never set 0, the value that means "drawn at random".
  if (const auto n = wholeNumber(v, 1, 20))
    o.ordersNumber = *n;
  else
    error = "--orders wants a number from 1 to 20, not " + v;
}

// The code itself is never repeated in a message.
void setAccessCode(Options& o, const std::string& v, std::string& error) {
  if (typableCode(v))
    o.accessCode = v;
  else
    error = "--access-code wants 1 to 254 printable characters without blanks";
}

void setClock(Options& o, const std::string& v, std::string& error) {
  // The assignment writes o.clock even when parsing fails. That is harmless, because apply throws
  // the changed copy away whenever error is set.
  if (!(o.clock = parseClock(v))) error = "--clock wants HH:MM:SS, not " + v;
}

void setDate(Options& o, const std::string& v, std::string& error) {
  if (!(o.date = parseDate(v))) error = "--date wants MM-DD-YYYY, not " + v;
}

void setFullscreen(Options& o, const std::string& v, std::string& error) {
  // fullscreen is a flag on the command line, which always passes "on". A bad value can therefore
  // come only from the settings file, which is why this message names no dashes.
  if (const auto on = onOrOff(v))
    o.fullscreen = *on;
  else
    error = "fullscreen wants on or off, not " + v;
}

void setWindowSize(Options& o, const std::string& v, std::string& error) {
  // "800x600" splits at index 3 into "800" and "600". Without an 'x', both sizes are empty. "640x"
  // gives an empty height, and "640x400x2" gives a height "400x2" that pixels rejects.
  const auto x = v.find('x');
  const auto width = x == std::string::npos ? std::nullopt : pixels(v.substr(0, x));
  const auto height = x == std::string::npos ? std::nullopt : pixels(v.substr(x + 1));
  if (!width || !height || *width < kSmallestWindow.width || *height < kSmallestWindow.height) {
    error = "--window-size wants WIDTHxHEIGHT of at least 640x400, not " + v;
  } else {
    o.windowSize = WindowSize{*width, *height};
  }
}

void setScale(Options& o, const std::string& v, std::string& error) {
  if (v == "sharp") {
    // The named modes carry factor 0; only kWhole uses the factor.
    o.scaling = Scaling{ScaleMode::kSharp, 0};
  } else if (v == "nearest") {
    o.scaling = Scaling{ScaleMode::kNearest, 0};
  } else if (const auto factor = wholeNumber(v, 1, kLargestScaleFactor)) {
    o.scaling = Scaling{ScaleMode::kWhole, *factor};
  } else {
    error = "--scale wants sharp, nearest or a whole factor from 1 to 16, not " + v;
  }
}

void setCapsLock(Options& o, const std::string& v, std::string& error) {
  // The same pattern as setClock: a failed parse leaves capsLock empty in the copy, and apply
  // discards that copy.
  if (!(o.capsLock = onOrOff(v))) error = "--caps-lock wants on or off, not " + v;
}

void setConfirmEnd(Options& o, const std::string& v, std::string& error) {
  if (!(o.confirmEnd = onOrOff(v))) error = "--confirm-end wants on or off, not " + v;
}

void setVolume(Options& o, const std::string& v, std::string& error) {
  if (!(o.volume = wholeNumber(v, 0, 100))) error = "--volume wants a number from 0 to 100, not " + v;
}

// The help sections, printed in this order by helpText.
enum class Group { kProgram, kGame, kWindow, kHeadless };

// One row per option. setting false keeps an option to the command line: applySetting refuses it.
struct OptionRule {
  const char* name;       // without the dashes
  const char* valueName;  // nullptr for a flag
  Group group;
  bool setting;  // may stand in the settings file
  const char* help;
  Setter set;
};

// The rows' order is the order of lines within each help section. findRule takes the first match,
// so each name must be unique. "window" is only a command-line flag that turns fullscreen off,
// while "fullscreen" is also a setting that takes on or off.
constexpr OptionRule kRules[] = {
    {"help", nullptr, Group::kProgram, false, "this text", setHelp},
    {"version", nullptr, Group::kProgram, false, "the version of the game", setVersion},
    {"record", "FILE", Group::kProgram, false, "record the game into FILE (and FILE.trace)", setRecord},
    {"replay", "FILE", Group::kProgram, false, "play a recorded game again", setReplay},
    {"trace", "FILE", Group::kProgram, false, "a line for every pass of the game", setTrace},
    {"data", "DIR", Group::kGame, true, "the scenario files and the captain's log", setData},
    {"pace", "N", Group::kGame, true, "world steps a second, 0.1-1000 (6)", setPace},
    {"orders", "N", Group::kGame, true, "every visit to the radio room gets orders N", setOrders},
    {"access-code", "CODE", Group::kGame, true, "the code of the chart's hidden entry", setAccessCode},
    {"fullscreen", nullptr, Group::kWindow, true, "start full screen", setFullscreen},
    {"window", nullptr, Group::kWindow, false, "start in a window", setWindowed},
    {"window-size", "WxH", Group::kWindow, true, "the window's size, at least 640x400", setWindowSize},
    {"scale", "MODE", Group::kWindow, true, "sharp (the default), nearest or 1-16", setScale},
    {"caps-lock", "on|off", Group::kWindow, true, "letters as with Caps Lock on (on)", setCapsLock},
    {"confirm-end", "on|off", Group::kWindow, true, "ask before Esc ends the patrol (on)", setConfirmEnd},
    {"volume", "N", Group::kWindow, true, "loudness 0-100 (80)", setVolume},
    {"headless", nullptr, Group::kHeadless, false, "no window, a virtual clock", setHeadless},
    {"keys", "FILE", Group::kHeadless, false, "the key script", setKeys},
    {"clock", "HH:MM:SS", Group::kHeadless, false, "the wall clock at the start", setClock},
    {"date", "MM-DD-YYYY", Group::kHeadless, false, "the date at the start", setDate},
    {"audio-log", "FILE", Group::kHeadless, false, "a line for every tone", setAudioLog},
};

// A linear search by exact name without the dashes; nullptr when no row matches.
const OptionRule* findRule(const std::string& name) {
  for (const OptionRule& rule : kRules) {
    if (name == rule.name) return &rule;
  }
  return nullptr;
}

// rfind anchored at 0 is a prefix test. A lone "--" looks up the empty name and ends as an unknown
// option.
bool isOption(const std::string& argument) { return argument.rfind("--", 0) == 0; }

// Applies one option to a copy, so that a bad value leaves `options` as it was.
bool apply(const OptionRule& rule, Options& options, const std::string& value, std::string& error) {
  // The setter writes into a copy. Only when it reports no error does the copy replace options, so
  // a failed setting leaves every field as it was.
  Options changed = options;
  error.clear();
  rule.set(changed, value, error);
  if (!error.empty()) return false;
  options = std::move(changed);
  return true;
}

std::string optionLine(const OptionRule& rule) {
  std::string left = std::string("  --") + rule.name;
  if (rule.valueName != nullptr) left += std::string(" ") + rule.valueName;
  // Pads the option and its value name to column 28, with at least one space. "  --record FILE"
  // (15 characters) becomes 28 wide; a left part of 30 characters gets a single space instead.
  left.resize(std::max<std::size_t>(left.size() + 1, 28), ' ');
  return left + rule.help + "\n";
}

std::string optionLines(Group group) {
  std::string text;
  for (const OptionRule& rule : kRules) {
    if (rule.group == group) text += optionLine(rule);
  }
  return text;
}

}  // namespace

const char* const kUsage = "Try 'subpatrol --help' for the options and the keys.\n";

// A clock copies only the time fields and a date only the date fields, so each keeps the other's
// defaults from WallTime.
WallTime headlessStartTime(const Options& options) {
  WallTime start;
  if (options.clock)
    start.hour = options.clock->hour, start.minute = options.clock->minute,
    start.second = options.clock->second;
  if (options.date)
    start.year = options.date->year, start.month = options.date->month, start.day = options.date->day;
  return start;
}

bool applySetting(Options& options, const std::string& name, const std::string& value, std::string& error) {
  const OptionRule* rule = findRule(name);
  // Unknown names and command-line-only options such as "record" or "window" get the same message.
  if (rule == nullptr || !rule->setting) {
    error = name + " is not a setting";
    return false;
  }
  return apply(*rule, options, value, error);
}

std::optional<Options> parseCommandLine(const std::vector<std::string>& arguments, std::string& error,
                                        Options options) {
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    // An argument that does not start with "--" is never looked up and is reported as an unknown
    // argument.
    const OptionRule* rule = isOption(argument) ? findRule(argument.substr(2)) : nullptr;
    if (rule == nullptr) {
      error = (isOption(argument) ? "unknown option " : "unknown argument ") + argument;
      return std::nullopt;
    }
    if (rule->valueName == nullptr) {
      // The result is not checked: flag setters ignore their value, and setFullscreen accepts
      // "on".
      apply(*rule, options, "on", error);
      continue;
    }
    // A following argument that starts with "--" is taken as the next option, not as this one's
    // value. So "--pace --headless" fails here, while "-1" would still be read as a value.
    if (i + 1 >= arguments.size() || isOption(arguments[i + 1])) {
      error = argument + " needs a value";
      return std::nullopt;
    }
    // ++i consumes the value, so the loop goes on at the argument after it.
    if (!apply(*rule, options, arguments[++i], error)) return std::nullopt;
  }
  // These checks run after every argument is read, so the order does not matter: "--keys k
  // --headless" is accepted.
  if (!options.headless &&
      (!options.keysFile.empty() || !options.audioLogFile.empty() || options.clock || options.date)) {
    error = "--keys, --clock, --date and --audio-log go with --headless";
    return std::nullopt;
  }
  // --replay may not be combined with --keys or --record.
  if (!options.replayFile.empty() && (!options.keysFile.empty() || !options.recordFile.empty())) {
    error = "--replay plays a recording: it takes no --keys and makes no --record";
    return std::nullopt;
  }
  return options;
}

std::string helpText() {
  return "usage: subpatrol [OPTION]...             play in a window\n"
         "       subpatrol --headless [OPTION]...  play from a key script, without a window\n\n" +
         optionLines(Group::kProgram) + "\nThe game:\n" + optionLines(Group::kGame) + "\nThe window:\n" +
         optionLines(Group::kWindow) + "\nHeadless runs:\n" + optionLines(Group::kHeadless) +
         "\nThe options of the game and the window can stand in the settings file,\n"
         "$XDG_CONFIG_HOME/subpatrol/settings.ini (~/.config/subpatrol/settings.ini), one\n"
         "\"name = value\" a line (fullscreen = on or off); the command line wins. The window\n"
         "remembers its size, full screen and volume there. Headless runs read no settings.\n\n"
         "The keys (press H in the game to see them there; they are in the README too):\n\n" +
         keyCardText();
}

std::string versionText() { return std::string("subpatrol ") + SUBPATROL_VERSION + "\n"; }

}  // namespace subpatrol
