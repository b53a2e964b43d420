/*
 * Checks how the keyboard turns presses into numbered key events or polled keys. keyEventNumber
 * maps fourteen extended scan codes to events 1 to 14. While an event is enabled, a press of its
 * key is held as pending instead of entering the buffer, and checkEvents runs its handler once. A
 * handler that is running counts as suspended: checkEvents inside it can run other events but not
 * the same one again. Nested checkpoints, throwing handlers and rebinding are covered too.
 */
#include "platform/keyboard.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/game_error.h"

namespace subpatrol {
namespace {

KeyPress extended(std::uint8_t scanCode) { return KeyPress{0, scanCode}; }
KeyPress character(char c) { return KeyPress{c, 0}; }
// pollKey gives an extended key as two bytes, a NUL and then the scan code.
std::string polled(std::uint8_t scanCode) { return std::string{'\0', static_cast<char>(scanCode)}; }

constexpr int kF1 = 1;
constexpr int kUp = 11;

struct NumberCase {
  KeyPress key;
  int event;
};

// Events 1 to 10 take scan codes 59 to 68, and 11 to 14 the arrows 72, 75, 77 and 80. Neighbouring
// codes and a press with a non-zero character give 0.
TEST(KeyEventNumber, OnlyTheFourteenExtendedKeysHaveEvents) {
  const NumberCase cases[] = {
      {extended(59), 1},  {extended(60), 2},  {extended(68), 10},     {extended(72), 11},
      {extended(75), 12}, {extended(77), 13}, {extended(80), 14},     {extended(58), 0},
      {extended(69), 0},  {extended(71), 0},  {extended(73), 0},      {extended(76), 0},
      {extended(79), 0},  {extended(81), 0},  {KeyPress{';', 59}, 0}, {character('H'), 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(keyEventNumber(c.key), c.event)
        << "character " << int{c.key.character} << " scan " << int{c.key.scanCode};
  }
}

// Every one of the fourteen events behaves the same way.
class EachKeyEvent : public ::testing::TestWithParam<int> {
 protected:
  // Turns the event number back into its scan code. Event 3 gives 58 + 3 = 61, and event 12 gives
  // arrows[1] = 75.
  std::uint8_t scanCode() const {
    const std::uint8_t arrows[] = {72, 75, 77, 80};
    const int n = GetParam();
    return n <= 10 ? static_cast<std::uint8_t>(58 + n) : arrows[n - 11];
  }

  Keyboard keyboard;
  int runs = 0;
};

// Two presses before a checkpoint collapse into one pending run. Neither press reaches the buffer.
TEST_P(EachKeyEvent, EnabledPressIsConsumedAndRunsTheHandlerOnce) {
  keyboard.onKeyEvent(GetParam(), [this] { ++runs; });
  keyboard.enableKeyEvent(GetParam());
  keyboard.press(extended(scanCode()));
  keyboard.press(extended(scanCode()));
  EXPECT_TRUE(keyboard.pending(GetParam()));
  EXPECT_EQ(keyboard.pollKey(), "");
  keyboard.checkEvents();
  keyboard.checkEvents();
  EXPECT_EQ(runs, 1);
  EXPECT_FALSE(keyboard.pending(GetParam()));
}

// Enabling after the press does not turn the buffered key into an event.
TEST_P(EachKeyEvent, DisabledPressGoesToTheBufferAndIsNotRemembered) {
  keyboard.onKeyEvent(GetParam(), [this] { ++runs; });
  keyboard.press(extended(scanCode()));
  keyboard.enableKeyEvent(GetParam());
  keyboard.checkEvents();
  EXPECT_EQ(runs, 0);
  EXPECT_EQ(keyboard.pollKey(), polled(scanCode()));
}

// Disabling clears the pending flag, so re-enabling finds nothing to run.
TEST_P(EachKeyEvent, DisablingForgetsAPendingPress) {
  keyboard.onKeyEvent(GetParam(), [this] { ++runs; });
  keyboard.enableKeyEvent(GetParam());
  keyboard.press(extended(scanCode()));
  keyboard.disableKeyEvent(GetParam());
  keyboard.enableKeyEvent(GetParam());
  keyboard.checkEvents();
  EXPECT_EQ(runs, 0);
  EXPECT_EQ(keyboard.pollKey(), "");
}

// Range is half-open, so this covers events 1 to kKeyEventCount.
INSTANTIATE_TEST_SUITE_P(AllEvents, EachKeyEvent, ::testing::Range(1, kKeyEventCount + 1));

TEST(KeyboardEvents, NumbersOutsideOneToFourteenAreIllegal) {
  Keyboard keyboard;
  for (const int n : {0, 15, -1}) {
    EXPECT_THROW(keyboard.enableKeyEvent(n), GameError) << n;
    EXPECT_THROW(keyboard.disableKeyEvent(n), GameError) << n;
    EXPECT_THROW(keyboard.onKeyEvent(n, [] {}), GameError) << n;
  }
}

// The first three keys and kBufferSize + 1 'x' presses make kBufferSize + 4 presses. Only the
// first kBufferSize are kept, so the overflow is dropped from the end and the oldest keys survive.
TEST(KeyboardBuffer, KeepsOrderAndDropsKeysBeyondItsSize) {
  Keyboard keyboard;
  keyboard.press(character('a'));
  keyboard.press(extended(71));         // Home has no event
  keyboard.press(extended(scan::kF1));  // F1 while its event is off
  for (std::size_t i = 3; i < Keyboard::kBufferSize + 4; ++i) keyboard.press(character('x'));

  std::vector<std::string> keys;
  // An empty string marks an empty buffer.
  for (std::string key; !(key = keyboard.pollKey()).empty();) keys.push_back(key);
  ASSERT_EQ(keys.size(), Keyboard::kBufferSize);
  EXPECT_EQ(keys[0], "a");
  EXPECT_EQ(keys[1], polled(71));
  EXPECT_EQ(keys[2], polled(scan::kF1));
  EXPECT_EQ(keys.back(), "x");
}

TEST(KeyboardBuffer, EnabledEventKeysLeaveNothingToPoll) {
  Keyboard keyboard;
  keyboard.enableKeyEvent(kF1);
  keyboard.enableKeyEvent(kUp);
  keyboard.press(extended(scan::kF1));
  keyboard.press(character('q'));
  keyboard.press(extended(scan::kUp));
  EXPECT_EQ(keyboard.pollKey(), "q");
  EXPECT_EQ(keyboard.pollKey(), "");
}

// Handlers that press keys and run checkpoints of their own, as the game's screens do.
class NestedEvents : public ::testing::Test {
 protected:
  void on(int n, std::function<void()> handler) {
    keyboard.onKeyEvent(n, std::move(handler));
    keyboard.enableKeyEvent(n);
  }

  Keyboard keyboard;
  std::vector<std::string> log;
};

// The presses made inside the handler pile up as one pending run. The log-size guard keeps that
// second run from pressing again.
TEST_F(NestedEvents, PressesDuringTheHandlerRunItOnceMoreAfterwards) {
  on(kF1, [this] {
    log.push_back("F1");
    if (log.size() > 1) return;
    for (int i = 0; i < 3; ++i) {
      keyboard.press(extended(scan::kF1));
      keyboard.checkEvents();  // suspended: must not re-enter
    }
    EXPECT_TRUE(keyboard.suspended(kF1));
    EXPECT_TRUE(keyboard.pending(kF1));
  });
  keyboard.press(extended(scan::kF1));
  keyboard.checkEvents();
  // The suspension ends when the handler returns, so the next checkpoint may run the pending
  // press. After that, a third checkpoint finds nothing.
  EXPECT_FALSE(keyboard.suspended(kF1));
  keyboard.checkEvents();
  keyboard.checkEvents();
  EXPECT_EQ(log, (std::vector<std::string>{"F1", "F1"}));
}

// The Up handler runs at F1's inner checkpoint while F1 is still suspended.
TEST_F(NestedEvents, AnotherKeyInterruptsAHandlerAtItsCheckpoint) {
  on(kF1, [this] {
    log.push_back("F1 starts");
    keyboard.press(extended(scan::kUp));
    keyboard.checkEvents();
    log.push_back("F1 ends");
  });
  on(kUp, [this] { log.push_back(keyboard.suspended(kF1) ? "Up inside F1" : "Up alone"); });
  keyboard.press(extended(scan::kF1));
  keyboard.checkEvents();
  EXPECT_EQ(log, (std::vector<std::string>{"F1 starts", "Up inside F1", "F1 ends"}));
}

// The exception leaves both handlers mid-way. Afterwards neither event is suspended, and the
// presses made inside the Up handler stay pending.
TEST_F(NestedEvents, ThrowingOutOfNestedHandlersEndsEverySuspension) {
  on(kF1, [this] {
    keyboard.press(extended(scan::kUp));
    keyboard.checkEvents();
    log.push_back("F1 went on");
  });
  on(kUp, [this] {
    keyboard.press(extended(scan::kF1));
    keyboard.press(extended(scan::kUp));
    throw std::runtime_error("back to the top screen");
  });
  keyboard.press(extended(scan::kF1));
  EXPECT_THROW(keyboard.checkEvents(), std::runtime_error);
  EXPECT_TRUE(log.empty());
  for (const int n : {kF1, kUp}) {
    EXPECT_FALSE(keyboard.suspended(n)) << n;
    EXPECT_TRUE(keyboard.pending(n)) << n;  // the presses made meanwhile still count
  }
}

// Set while the state captured by the first F1 handler exists.
bool firstHandlerAlive = false;

// Rebinding replaces the stored handler while it runs. After probe.reset(), the stored lambda is
// the only owner of Probe. So if rebinding destroyed the old handler at once, the flag would read
// false before the push.
TEST_F(NestedEvents, AHandlerMayRebindItsOwnKey) {
  struct Probe {
    Probe() { firstHandlerAlive = true; }
    ~Probe() { firstHandlerAlive = false; }
  };
  auto probe = std::make_shared<Probe>();
  on(kF1, [this, probe] {
    // Nothing captured is read after the rebinding: it may be gone by then.
    Keyboard& keys = keyboard;
    // Copies the references out of the captures before rebinding. The new lambda refers to the
    // fixture's log, which outlives both handlers.
    std::vector<std::string>& seen = log;
    keys.onKeyEvent(kF1, [&seen] { seen.push_back("new F1"); });
    seen.push_back(firstHandlerAlive ? "old F1 intact" : "old F1 destroyed while running");
  });
  probe.reset();
  keyboard.press(extended(scan::kF1));
  keyboard.checkEvents();
  keyboard.press(extended(scan::kF1));
  keyboard.checkEvents();
  EXPECT_EQ(log, (std::vector<std::string>{"old F1 intact", "new F1"}));
}

}  // namespace
}  // namespace subpatrol
