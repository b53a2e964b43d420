#pragma once
// A trace of a game, a line for every pass: the pass number, a hash of every game-state
// field and one of the picture, then the fields that changed since the line before (every
// field on the first line), so that two runs can be compared pass by pass and a difference
// named field by field.
//   subpatrol trace 1
//   PASS STATE-HASH PICTURE-HASH name=value name[i]=value ...
// Numbers are written so that reading them back gives the same number; texts in quotes.
#include <cstdint>
#include <istream>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/display.h"
#include "state/game_state.h"

namespace subpatrol {

inline constexpr const char* kTraceVersion = "subpatrol trace 1";

// The state as text, element by element, and its hash.
class StateTexts {
 public:
  // Reads the state; an element is changed when it differs from the last reading (every
  // element, at the first).
  void read(const GameState& state);
  std::size_t size() const { return names_.size(); }
  const std::string& name(std::size_t i) const { return names_[i]; }
  const std::string& text(std::size_t i) const { return texts_[i]; }
  bool changed(std::size_t i) const { return changed_[i]; }
  std::uint64_t hash() const { return hash_; }

 private:
  std::vector<std::string> names_, texts_;
  std::vector<std::uint32_t> bits_;  // a number's bits, to see a change without formatting
  std::vector<std::string> raw_;     // a text as it stands, likewise
  std::vector<bool> changed_;
  std::uint64_t hash_ = 0;
};

class PassTraceWriter {
 public:
  explicit PassTraceWriter(std::ostream& out);
  void pass(long number, const GameState& state, const Display& display);

 private:
  std::ostream& out_;
  StateTexts state_;
};

// Compares a run with a trace pass by pass; the first pass that differs is kept.
class PassTraceChecker {
 public:
  static std::optional<PassTraceChecker> read(std::istream& in, std::string& error);
  // False once a pass has differed (or the run has gone past the trace's end).
  bool pass(long number, const GameState& state, const Display& display);
  // What differed, field by field, as lines of text; empty while everything agreed.
  const std::string& difference() const { return difference_; }
  // The number of the trace's last pass.
  long lastPass() const { return passes_.empty() ? 0 : passes_.back().number; }

 private:
  struct Pass {
    long number;
    std::string stateHash, pictureHash;
    std::vector<std::pair<std::string, std::string>> changes;
  };
  void describe(const Pass& expected, const std::string& stateHash, const std::string& pictureHash);

  std::vector<Pass> passes_;
  std::size_t next_ = 0;
  std::map<std::string, std::string> expected_;  // the trace's fields as of the pass compared
  StateTexts state_;
  std::string difference_;
};

}  // namespace subpatrol
