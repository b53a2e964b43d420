/*
 * Interprets a drawing script: run skips spaces and semicolons, reads one command letter in either
 * case, and acts on the Display's pen. Direction letters and relative M moves are scaled and
 * turned by the Display's script scale and angle, then drawn as a line from the pen's current
 * position. B and N change only the next move. Colour, scale and angle are set on the Display, so
 * they persist between scripts, while the runner itself keeps only its read position and the two
 * one-move flags.
 */
#include "platform/draw_script.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "platform/game_error.h"

namespace subpatrol {
namespace {

constexpr int kMaxDigits = 5;
constexpr int kCoordinateLimit = 32767;

struct Step {
  int dx;
  int dy;
};

// Screen y grows downward, so U is dy -1; E, F, G and H are the diagonals up-right, down-right,
// down-left and up-left.
std::optional<Step> directionOf(char command) {
  switch (command) {
    case 'U': return Step{0, -1};
    case 'D': return Step{0, 1};
    case 'L': return Step{-1, 0};
    case 'R': return Step{1, 0};
    case 'E': return Step{1, -1};
    case 'F': return Step{1, 1};
    case 'G': return Step{-1, 1};
    case 'H': return Step{-1, -1};
    default: return std::nullopt;
  }
}

class ScriptRunner {
 public:
  ScriptRunner(Display& display, std::string_view script) : display_(display), text_(script) {}

  void run() {
    while (skipSeparators()) command(upper(text_[pos_++]));
  }

 private:
  static char upper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }

  bool skipSeparators() {
    while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == ';')) ++pos_;
    return pos_ < text_.size();
  }

  bool atDigit() const {
    return pos_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[pos_]));
  }

  // An unsigned count of up to five digits, if one follows.
  std::optional<int> number() {
    while (pos_ < text_.size() && text_[pos_] == ' ') ++pos_;
    if (!atDigit()) return std::nullopt;
    int value = 0, digits = 0;
    while (atDigit()) {
      // Leading zeros count, so "000001" is illegal; five digits stay below 100000 and cannot
      // overflow an int.
      if (++digits > kMaxDigits) illegalFunctionCall();
      value = value * 10 + (text_[pos_++] - '0');
    }
    return value;
  }

  int requiredNumber(int low, int high) {
    const auto value = number();
    if (!value || *value < low || *value > high) illegalFunctionCall();
    return *value;
  }

  void command(char c) {
    // A direction with no count moves one unit; number() skips spaces, so "R 5" reads the 5.
    if (const auto direction = directionOf(c)) return move(*direction, number().value_or(1));
    switch (c) {
      // Both flags are cleared by lineTo after the next move, whatever command makes it.
      case 'B': blind_ = true; return;
      case 'N': returnAfter_ = true; return;
      case 'M': return moveToPoint();
      case 'C': return display_.setDrawingColour(requiredNumber(0, 3));
      case 'S': return display_.setScriptScale(requiredNumber(1, 255));
      case 'A': return display_.setScriptAngle(requiredNumber(0, 3));
      default: illegalFunctionCall();
    }
  }

  // Scale (trunc toward zero of component x scale / 4), then the turn of the angle.
  Step transformed(Step step) const {
    const int scale = display_.scriptScale();
    // Integer division truncates toward zero: at scale 2 a step of 3 becomes 6 / 4 = 1, and -3
    // becomes -1. A scale of 0 leaves the step as given.
    if (scale != 0) step = {step.dx * scale / 4, step.dy * scale / 4};
    switch (display_.scriptAngle()) {
      case 1: return {step.dy, -step.dx};  // a quarter turn counter-clockwise
      case 2: return {-step.dx, -step.dy};
      case 3: return {-step.dy, step.dx};
      default: return step;
    }
  }

  // The count is multiplied in before scaling, so R3 at scale 2 moves 6 / 4 = 1 rather than 3
  // times 0.
  void move(Step unit, int count) { moveBy(transformed({unit.dx * count, unit.dy * count})); }

  std::optional<int> signedNumber(bool& hasSign) {
    while (pos_ < text_.size() && text_[pos_] == ' ') ++pos_;
    // Only a sign on x makes an M move relative; a sign on y just sets y's own sign.
    hasSign = pos_ < text_.size() && (text_[pos_] == '+' || text_[pos_] == '-');
    const bool negative = hasSign && text_[pos_] == '-';
    if (hasSign) ++pos_;
    const auto value = number();
    if (!value) return std::nullopt;
    return negative ? -*value : *value;
  }

  void moveToPoint() {
    bool relative = false, ignored = false;
    const auto x = signedNumber(relative);
    // The comma must follow the x digits at once, since number() stops right after them: "M 5 ,3"
    // is illegal.
    if (!x || pos_ >= text_.size() || text_[pos_] != ',') illegalFunctionCall();
    ++pos_;
    const auto y = signedNumber(ignored);
    if (!y) illegalFunctionCall();
    if (relative) {
      moveBy(transformed({*x, *y}));
    } else {
      // An absolute target is neither scaled nor turned.
      lineTo(*x, *y);
    }
  }

  // The pen may stand anywhere an int reaches, so the sum is taken wide before the clamp.
  void moveBy(Step step) { lineTo(1LL * display_.currentX() + step.dx, 1LL * display_.currentY() + step.dy); }

  void lineTo(long long toX, long long toY) {
    // Clamping keeps the pen within the int range even after a relative move from far off.
    const int x = static_cast<int>(std::clamp<long long>(toX, -kCoordinateLimit, kCoordinateLimit));
    const int y = static_cast<int>(std::clamp<long long>(toY, -kCoordinateLimit, kCoordinateLimit));
    if (!blind_) display_.plotLine(display_.currentX(), display_.currentY(), x, y);
    // N draws the line but leaves the pen where it was; B moves the pen without drawing.
    if (!returnAfter_) display_.moveTo(x, y);
    blind_ = false;
    returnAfter_ = false;
  }

  Display& display_;
  std::string_view text_;
  std::size_t pos_ = 0;
  bool blind_ = false;
  bool returnAfter_ = false;
};

}  // namespace

// The runner lives only for this call, so the script text need only outlive it.
void drawScript(Display& display, std::string_view script) { ScriptRunner(display, script).run(); }

}  // namespace subpatrol
