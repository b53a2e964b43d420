/*
 * Writes a game's state as one trace line per pass and reads such lines back to compare a later
 * run with them. StateTexts turns the state into one text per field element plus a 64-bit hash and
 * remembers the last reading, so only changed elements are formatted; the writer and the checker
 * each own one. The checker loads the whole trace first, then on every pass rebuilds the recorded
 * field values and compares the pass number and both hashes.
 */
#include "pass_trace.h"

#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "state/state_fields.h"

namespace subpatrol {
namespace {

std::uint64_t mixed(std::uint64_t hash, std::uint64_t value) {
  hash = (hash ^ value) * 0x100000001b3ULL;
  return hash ^ (hash >> 29);
}

std::string hex(std::uint64_t value) {
  char text[20];
  std::snprintf(text, sizeof text, "%016" PRIx64, value);
  return text;
}

// Nine significant digits bring any float back exactly, 0.1f being written 0.100000001; NaN and
// the infinities get fixed spellings.
std::string numberText(float value) {
  if (std::isnan(value)) return "nan";
  if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
  char text[32];
  std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
  return text;
}

// Escapes keep a text on one trace line: a tab becomes \x09, a quote or backslash gets a backslash
// before it, and bytes from 0x80 up pass through unchanged.
std::string quoted(const std::string& value) {
  std::string out = "\"";
  for (const char c : value) {
    if (c == '"' || c == '\\') out += '\\';
    if (static_cast<unsigned char>(c) < ' ') {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02x", static_cast<unsigned char>(c));
      out += escaped;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

std::string elementName(const char* name, int index) {
  return index < 0 ? std::string(name) : std::string(name) + "[" + std::to_string(index) + "]";
}

// The words of a trace line; a quoted text (with its escapes) is one word.
std::vector<std::string> words(const std::string& line) {
  std::vector<std::string> out;
  std::string word;
  bool inQuotes = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (c == ' ' && !inQuotes) {
      if (!word.empty()) out.push_back(word);
      word.clear();
      continue;
    }
    word += c;
    // Inside quotes a backslash carries the next character with it, so an escaped quote does not
    // end the text and x="a \"b\"" stays one word; spaces outside quotes split, and runs of them
    // give no empty words.
    if (c == '\\' && inQuotes && i + 1 < line.size()) {
      word += line[++i];
    } else if (c == '"') {
      inQuotes = !inQuotes;
    }
  }
  if (!word.empty()) out.push_back(word);
  return out;
}

}  // namespace

void StateTexts::read(const GameState& state) {
  // Later readings index the vectors by visit order, so forEachStateElement must visit the same
  // elements in the same order every time.
  const bool first = names_.empty();
  std::size_t i = 0;
  // The hash starts over on each reading and covers every element, changed or not.
  hash_ = 0xcbf29ce484222325ULL;
  // An element is formatted only when it has changed.
  const auto take = [&](const char* name, int index, bool same, auto&& text) {
    if (first) {
      names_.push_back(elementName(name, index));
      texts_.push_back(text());
      changed_.push_back(true);
    } else {
      changed_[i] = !same;
      if (!same) texts_[i] = text();
    }
    ++i;
  };
  forEachStateElement(state, {
                                 [&](const char* name, int index, float value) {
                                   std::uint32_t bits;
                                   // Numbers are compared by their bits, so 0 and -0 count as a
                                   // change, and a NaN with the same bits counts as unchanged.
                                   std::memcpy(&bits, &value, sizeof bits);
                                   hash_ = mixed(hash_, bits);
                                   if (first) bits_.push_back(bits), raw_.emplace_back();
                                   const bool same = !first && bits_[i] == bits;
                                   bits_[i] = bits;
                                   take(name, index, same, [value] { return numberText(value); });
                                 },
                                 [&](const char* name, int index, const std::string& value) {
                                   for (const char c : value)
                                     hash_ = mixed(hash_, static_cast<unsigned char>(c));
                                   // Hashing the length after the bytes keeps the texts "ab" and
                                   // "c" apart from "a" and "bc".
                                   hash_ = mixed(hash_, value.size());
                                   if (first) bits_.push_back(0), raw_.push_back(value);
                                   const bool same = !first && raw_[i] == value;
                                   if (!same) raw_[i] = value;
                                   take(name, index, same, [&value] { return quoted(value); });
                                 },
                             });
}

PassTraceWriter::PassTraceWriter(std::ostream& out) : out_(out) { out_ << kTraceVersion << '\n'; }

void PassTraceWriter::pass(long number, const GameState& state, const Display& display) {
  state_.read(state);
  std::string line = std::to_string(number) + ' ' + hex(state_.hash()) + ' ' + hex(display.pictureHash());
  for (std::size_t i = 0; i < state_.size(); ++i) {
    if (state_.changed(i)) line += ' ' + state_.name(i) + '=' + state_.text(i);
  }
  out_ << line << '\n';
}

std::optional<PassTraceChecker> PassTraceChecker::read(std::istream& in, std::string& error) {
  PassTraceChecker checker;
  std::string line;
  if (!std::getline(in, line) || line != kTraceVersion) {
    error = "not a subpatrol trace";
    return std::nullopt;
  }
  for (int number = 2; std::getline(in, line); ++number) {
    const std::vector<std::string> w = words(line);
    char* end = nullptr;
    // A first word such as "12x" leaves end on the x, and an empty line leaves end null; both are
    // rejected below.
    Pass pass{w.empty() ? 0 : std::strtol(w[0].c_str(), &end, 10), "", "", {}};
    if (w.size() < 3 || end == nullptr || *end != '\0') {
      error = "trace line " + std::to_string(number) + " is not a pass";
      return std::nullopt;
    }
    pass.stateHash = w[1];
    pass.pictureHash = w[2];
    for (std::size_t i = 3; i < w.size(); ++i) {
      const auto equals = w[i].find('=');
      if (equals == std::string::npos) {
        error = "trace line " + std::to_string(number) + " has no field in '" + w[i] + "'";
        return std::nullopt;
      }
      pass.changes.emplace_back(w[i].substr(0, equals), w[i].substr(equals + 1));
    }
    checker.passes_.push_back(std::move(pass));
  }
  return checker;
}

bool PassTraceChecker::pass(long number, const GameState& state, const Display& display) {
  // Only the first difference is kept; every later pass answers false at once.
  if (!difference_.empty()) return false;
  state_.read(state);
  if (next_ >= passes_.size()) {
    difference_ = "the run goes on past the trace's last pass, " + std::to_string(lastPass()) + "\n";
    return false;
  }
  const Pass& expected = passes_[next_++];
  // Lines carry only changes, so applying each one rebuilds every field's recorded text as of this
  // pass.
  for (const auto& [name, text] : expected.changes) expected_[name] = text;
  const std::string stateHash = hex(state_.hash()), pictureHash = hex(display.pictureHash());
  if (expected.number == number && expected.stateHash == stateHash && expected.pictureHash == pictureHash) {
    return true;
  }
  describe(expected, stateHash, pictureHash);
  return false;
}

void PassTraceChecker::describe(const Pass& expected, const std::string& stateHash,
                                const std::string& pictureHash) {
  // next_ was already advanced, so it is this pass's 1-based place in the trace; the trace's own
  // number is added when it differs.
  difference_ = "pass " + std::to_string(next_);
  if (expected.number != static_cast<long>(next_))
    difference_ += " (the trace's pass " + std::to_string(expected.number) + ")";
  char heading[120];
  std::snprintf(heading, sizeof heading, " differs:\n  %-24s %-18s %s\n", "field", "recorded", "replayed");
  difference_ += heading;
  const auto row = [this](const std::string& field, const std::string& recorded, const std::string& now) {
    char text[200];
    std::snprintf(text, sizeof text, "  %-24s %-18s %s\n", field.c_str(), recorded.c_str(), now.c_str());
    difference_ += text;
  };
  for (std::size_t i = 0; i < state_.size(); ++i) {
    const auto found = expected_.find(state_.name(i));
    // A field the trace never named shows as (none); only fields whose texts differ get a row.
    const std::string recorded = found == expected_.end() ? "(none)" : found->second;
    if (recorded != state_.text(i)) row(state_.name(i), recorded, state_.text(i));
  }
  if (expected.stateHash != stateHash) row("(state hash)", expected.stateHash, stateHash);
  if (expected.pictureHash != pictureHash) row("(picture)", expected.pictureHash, pictureHash);
}

}  // namespace subpatrol
