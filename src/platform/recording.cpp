/*
 * Writes a played game's start and input as text lines and reads them back for replay. Recorder
 * writes the start lines once when it is built, then one line per input, each led by the places
 * since the previous line, so its calls must come in rising place order. Replay::read checks the
 * version line, then sends each line to readInput when it opens with a whole number, adding that
 * number to a running place, and to readStart otherwise. Secret keys are read as placeholders and
 * reach the key table only through useAccessCode, so keyAt cannot return them until a matching
 * code is given.
 */
#include "platform/recording.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/clock.h"
#include "platform/key_names.h"
#include "platform/keyboard.h"
#include "platform/sha256.h"

namespace subpatrol {
namespace {

constexpr const char* kBase64 = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr const char* kDigestPrefix = "sha256:";
constexpr char kEscape = 27, kEnter = '\r', kBackspace = '\b';
constexpr std::size_t kLongestLine = 254;  // as an input line takes

// Each group of up to three bytes gives four characters; position i is written only while at + i
// <= size, so one trailing byte gives two characters and "==", and two give three and "=".
std::string base64(const std::string& bytes) {
  std::string text;
  for (std::size_t at = 0; at < bytes.size(); at += 3) {
    unsigned value = static_cast<unsigned char>(bytes[at]) << 16;
    if (at + 1 < bytes.size()) value |= static_cast<unsigned char>(bytes[at + 1]) << 8;
    if (at + 2 < bytes.size()) value |= static_cast<unsigned char>(bytes[at + 2]);
    for (std::size_t i = 0; i < 4; ++i) {
      text += at + i <= bytes.size() ? kBase64[(value >> (18 - 6 * i)) & 63] : '=';
    }
  }
  return text;
}

// Decoding stops at the first '=', and bits left over after the last whole byte are dropped.
// strchr would match the terminating NUL, so a NUL character is refused separately.
std::optional<std::string> fromBase64(const std::string& text) {
  if (text.size() % 4 != 0) return std::nullopt;
  std::string bytes;
  unsigned value = 0;
  int bits = 0;
  for (const char c : text) {
    if (c == '=') break;
    const char* found = std::strchr(kBase64, c);
    if (found == nullptr || c == '\0') return std::nullopt;
    value = (value << 6) | static_cast<unsigned>(found - kBase64);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      bytes += static_cast<char>((value >> bits) & 0xFF);
    }
  }
  return bytes;
}

// from_chars takes no sign but '-', and the whole text must be consumed, so "", "+3", "3x" and
// "-1" all give nothing.
std::optional<long> wholeNumber(const std::string& text) {
  long value = 0;
  const auto [end, status] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (status != std::errc() || end != text.data() + text.size() || value < 0) return std::nullopt;
  return value;
}

// A time on the game's clock, written so that reading it gives the very same number.
std::string exactSeconds(double seconds) {
  char text[40];
  // Seventeen significant digits are enough for any double to read back unchanged through strtod.
  std::snprintf(text, sizeof text, "%.17g", seconds);
  return text;
}

}  // namespace

Recorder::Recorder(std::ostream& out, const RecordingStart& start)
    : out_(out), accessCodeDigest_(start.accessCodeDigest) {
  // Replay takes start lines by name wherever they stand, so this order is the written one, not a
  // required one. Orders 0 is written as "drawn".
  out_ << kRecordingVersion << '\n'
       << "clock " << formatClock(start.clock) << '\n'
       << "date " << formatDate(start.clock) << '\n'
       << "pace " << exactSeconds(start.pace) << '\n'
       << "orders " << (start.orders == 0 ? std::string("drawn") : std::to_string(start.orders)) << '\n'
       << "access-code " << kDigestPrefix << start.accessCodeDigest << '\n'
       << "scenario " << kDigestPrefix << start.scenarioDigest << '\n'
       << "log " << (start.log ? base64(*start.log) : std::string("none")) << '\n';
}

void Recorder::line(long place, const std::string& text) {
  // Places are written as differences from the previous line, starting from 0: input at places 5
  // and 9 is written as "5 ..." and "4 ...".
  out_ << place - lastPlace_ << ' ' << text << '\n';
  lastPlace_ = place;
}

void Recorder::key(long place, const std::string& pollText) {
  line(place, "key " + nameOfKey(keyOfPollText(pollText)));
}

void Recorder::event(long place, int event) { line(place, "event " + nameOfKey(keyOfEvent(event))); }

void Recorder::wake(long place, double gameTime) { line(place, "wake " + exactSeconds(gameTime)); }

// A character of a secret is never written down, only that one was typed.
void Recorder::secretKey(long place, const std::string& pollText) {
  const KeyPress key = keyOfPollText(pollText);
  // Enter, Backspace and Escape have characters below space and keep their names, which fillSecret
  // needs in order to tell which starred characters survived.
  const bool character = static_cast<unsigned char>(key.character) >= ' ';
  line(place, "secret " + (character ? std::string("*") : nameOfKey(key)));
}

void Recorder::typedSecret(long place, const std::string& typed) {
  // Only whether the entry matched the stored digest is written, never the typed text.
  line(place, std::string("typed ") + (sha256Hex(typed) == accessCodeDigest_ ? "code" : "other"));
}

void Recorder::end(long place) {
  if (ended_) return;
  ended_ = true;
  line(place, "end");
  out_.flush();
}

std::optional<Replay> Replay::read(std::istream& in, std::string& error) {
  Replay replay;
  std::string text;
  if (!std::getline(in, text) || text != kRecordingVersion) {
    error = "line 1: not a subpatrol recording (want \"" + std::string(kRecordingVersion) + "\")";
    return std::nullopt;
  }
  long place = 0;
  for (int number = 2; std::getline(in, text); ++number) {
    if (!text.empty() && text.back() == '\r') text.pop_back();
    if (text.empty()) continue;
    const auto space = text.find(' ');
    const std::string first = text.substr(0, space);
    const std::string rest = space == std::string::npos ? "" : text.substr(space + 1);
    std::string problem;
    // A line whose first word is a whole number is input; any other line is taken as a start
    // value, even one among the inputs.
    if (const auto delta = wholeNumber(first)) {
      const auto verbEnd = rest.find(' ');
      place += *delta;
      replay.readInput(place, rest.substr(0, verbEnd),
                       verbEnd == std::string::npos ? "" : rest.substr(verbEnd + 1), problem);
    } else {
      replay.readStart(first, rest, problem);
    }
    // The bool results of readStart and readInput are not used here; a nonempty problem is what
    // stops reading.
    if (!problem.empty()) {
      error = "line " + std::to_string(number) + ": " + problem;
      return std::nullopt;
    }
  }
  return replay;
}

bool Replay::readStart(const std::string& name, const std::string& value, std::string& error) {
  const auto digest = [&](std::string& into) {
    // A digest value must begin with "sha256:", which is removed before it is stored.
    if (value.rfind(kDigestPrefix, 0) != 0) return false;
    into = value.substr(std::string(kDigestPrefix).size());
    return true;
  };
  bool good = true;
  if (name == "clock") {
    const auto clock = parseClock(value);
    good = clock.has_value();
    if (good)
      start_.clock.hour = clock->hour, start_.clock.minute = clock->minute,
      start_.clock.second = clock->second;
  } else if (name == "date") {
    const auto date = parseDate(value);
    good = date.has_value();
    if (good) start_.clock.year = date->year, start_.clock.month = date->month, start_.clock.day = date->day;
  } else if (name == "pace") {
    char* end = nullptr;
    start_.pace = std::strtod(value.c_str(), &end);
    // The value must be consumed whole and lie from 0.1 to 1000; NaN fails both bounds.
    good = !value.empty() && *end == '\0' && start_.pace >= 0.1 && start_.pace <= 1000;
  } else if (name == "orders") {
    const auto orders = wholeNumber(value);
    good = value == "drawn" || (orders && *orders >= 1 && *orders <= 20);
    start_.orders = value == "drawn" ? 0 : static_cast<int>(orders.value_or(0));
  } else if (name == "access-code") {
    good = digest(start_.accessCodeDigest);
  } else if (name == "scenario") {
    good = digest(start_.scenarioDigest);
  } else if (name == "log") {
    // A log that does not decode leaves start_.log empty, which makes the line bad.
    if (value != "none") start_.log = fromBase64(value);
    good = value == "none" || start_.log.has_value();
  } else {
    error = "unknown line '" + name + "'";
    return false;
  }
  if (!good) error = "bad " + name + " '" + value + "'";
  return good;
}

bool Replay::readInput(long place, const std::string& verb, const std::string& value, std::string& error) {
  const auto key = keyNamed(value);
  // A second key at one place replaces the first, while events at one place all stay, in the order
  // read.
  if (verb == "key" && key) {
    keys_[place] = pollTextOf(*key);
  } else if (verb == "event" && key && keyEventNumber(*key) != 0) {
    events_.emplace(place, keyEventNumber(*key));
  } else if (verb == "wake") {
    char* end = nullptr;
    const double time = std::strtod(value.c_str(), &end);
    // Writing the test as !(time >= 0) rejects NaN as well as negatives.
    if (value.empty() || *end != '\0' || !(time >= 0)) return error = "bad wake '" + value + "'", false;
    wakes_[place] = time;
  } else if (verb == "secret" && (value == "*" || key)) {
    // A secret key joins the last entry only when that entry holds keys and was not closed by a
    // typed line; otherwise a new entry is opened.
    if (secrets_.empty() || secrets_.back().typedCode || secrets_.back().keys.empty())
      secrets_.emplace_back();
    secrets_.back().keys.push_back({place, value == "*" ? "*" : pollTextOf(*key)});
  } else if (verb == "typed" && (value == "code" || value == "other")) {
    // A typed line closes the current entry, marking whether it was the code, and opens a new one
    // for later keys.
    if (secrets_.empty()) secrets_.emplace_back();
    secrets_.back().typedCode = value == "code";
    secrets_.emplace_back();
  } else if (verb == "end" && value.empty()) {
    end_ = place;
  } else {
    error = "bad input line '" + verb + (value.empty() ? "" : " " + value) + "'";
    return false;
  }
  return true;
}

bool Replay::useAccessCode(const std::string& code) {
  // Keys of secret entries reach keys_ only through here, so until a matching code is given, keyAt
  // finds nothing at their places.
  if (sha256Hex(code) != start_.accessCodeDigest) return false;
  for (SecretEntry& entry : secrets_) fillSecret(entry, code);
  return true;
}

// The characters that were still there when the entry ended spell the code, or something
// else of their number when the player typed something else; the ones rubbed out before
// can be anything.
void Replay::fillSecret(SecretEntry& entry, const std::string& code) {
  std::vector<std::size_t> kept;  // indexes of the characters standing
  // Replays the line editing: a star adds a character up to the 254 an input line holds, Backspace
  // removes the last kept one, Escape clears them all, and Enter ends the entry.
  for (std::size_t i = 0; i < entry.keys.size(); ++i) {
    const std::string& text = entry.keys[i].pollText;
    if (text == "*" && kept.size() < kLongestLine) kept.push_back(i);
    if (text.size() == 1 && text[0] == kBackspace && !kept.empty()) kept.pop_back();
    if (text.size() == 1 && text[0] == kEscape) kept.clear();
    if (text.size() == 1 && text[0] == kEnter) break;
  }
  std::string typed = entry.typedCode ? code : std::string(kept.size(), 'x');
  // An entry recorded as not the code must not replay as the code, so a run of x that happens to
  // equal the code becomes a run of y.
  if (!entry.typedCode && typed == code) typed.assign(kept.size(), 'y');
  for (SecretKey& key : entry.keys) {
    if (key.pollText == "*") key.pollText = "x";
  }
  // Example: keys *, *, Backspace, *, Enter for an entry that typed the code "ab": kept ends as
  // [0, 2], so key 0 gets 'a', key 2 gets 'b', and the rubbed-out key 1 stays 'x'.
  for (std::size_t k = 0; k < kept.size() && k < typed.size(); ++k) {
    entry.keys[kept[k]].pollText = std::string(1, typed[k]);
  }
  // Named keys already hold their poll text from reading; every key of the entry goes into keys_
  // at its place.
  for (const SecretKey& key : entry.keys) keys_[key.place] = key.pollText;
}

std::string Replay::keyAt(long place) const {
  const auto found = keys_.find(place);
  // An empty string means no key was recorded at that place.
  return found == keys_.end() ? std::string() : found->second;
}

std::vector<int> Replay::eventsAt(long place) const {
  std::vector<int> events;
  const auto [first, last] = events_.equal_range(place);
  for (auto it = first; it != last; ++it) events.push_back(it->second);
  return events;
}

std::optional<double> Replay::wakeAt(long place) const {
  const auto found = wakes_.find(place);
  if (found == wakes_.end()) return std::nullopt;
  return found->second;
}

}  // namespace subpatrol
