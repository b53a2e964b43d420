#pragma once
// The keyboard: the buffer that pollKey reads and the fourteen key events (F1-F10 and
// the four cursor keys) whose handlers run at checkpoints.
#include <array>
#include <deque>
#include <functional>
#include <string>

#include "platform/host.h"

namespace subpatrol {

inline constexpr int kKeyEventCount = 14;  // 1-10 F1-F10, 11 up, 12 left, 13 right, 14 down

// The event number of an extended key, or 0 when it has none.
int keyEventNumber(const KeyPress& key);
// The key of event n (1-14).
KeyPress keyOfEvent(int n);

class Keyboard {
 public:
  static constexpr std::size_t kBufferSize = 15;  // keys the buffer holds; more are dropped

  using Handler = std::function<void()>;

  // A key arrives from the host.
  void press(const KeyPress& key);
  // The next buffered key as text: "" when none, one character, or NUL + scan code.
  std::string pollKey();
  // The buffer takes no more keys until the game reads some.
  bool bufferFull() const { return buffer_.size() >= kBufferSize; }
  // Drops every buffered key.
  void flush() { buffer_.clear(); }

  void onKeyEvent(int n, Handler handler);
  void enableKeyEvent(int n);
  void disableKeyEvent(int n);
  bool enabled(int n) const { return event(n).enabled; }
  bool pending(int n) const { return event(n).pending; }
  bool suspended(int n) const { return event(n).suspended; }

  // The checkpoint: runs the handler of each enabled, unsuspended, pending event, telling
  // `delivered` (when given) of each before its handler runs.
  void checkEvents(const std::function<void(int)>& delivered = {});

 private:
  struct Event {
    Handler handler;
    bool enabled = false;
    bool suspended = false;
    bool pending = false;
  };
  Event& event(int n);
  const Event& event(int n) const;
  void deliver(Event& e, int n, const std::function<void(int)>& delivered);

  std::deque<KeyPress> buffer_;
  std::array<Event, kKeyEventCount> events_{};
};

}  // namespace subpatrol
