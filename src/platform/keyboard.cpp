#include "platform/keyboard.h"

#include "platform/game_error.h"

namespace subpatrol {

int keyEventNumber(const KeyPress& key) {
  if (key.character != 0) return 0;
  if (key.scanCode >= scan::kF1 && key.scanCode < scan::kF1 + 10) return key.scanCode - scan::kF1 + 1;
  switch (key.scanCode) {
    case scan::kUp: return 11;
    case scan::kLeft: return 12;
    case scan::kRight: return 13;
    case scan::kDown: return 14;
    default: return 0;
  }
}

KeyPress keyOfEvent(int n) {
  switch (n) {
    case 11: return KeyPress{0, scan::kUp};
    case 12: return KeyPress{0, scan::kLeft};
    case 13: return KeyPress{0, scan::kRight};
    case 14: return KeyPress{0, scan::kDown};
    default: return KeyPress{0, static_cast<std::uint8_t>(scan::kF1 + n - 1)};
  }
}

Keyboard::Event& Keyboard::event(int n) {
  if (n < 1 || n > kKeyEventCount) illegalFunctionCall();
  return events_[static_cast<std::size_t>(n - 1)];
}

const Keyboard::Event& Keyboard::event(int n) const {
  if (n < 1 || n > kKeyEventCount) illegalFunctionCall();
  return events_[static_cast<std::size_t>(n - 1)];
}

void Keyboard::press(const KeyPress& key) {
  if (const int n = keyEventNumber(key); n != 0 && event(n).enabled) {
    event(n).pending = true;  // at most one press is remembered
    return;
  }
  if (buffer_.size() < kBufferSize) buffer_.push_back(key);
}

std::string Keyboard::pollKey() {
  if (buffer_.empty()) return "";
  const KeyPress key = buffer_.front();
  buffer_.pop_front();
  if (key.character != 0) return std::string(1, key.character);
  return std::string{'\0', static_cast<char>(key.scanCode)};
}

void Keyboard::onKeyEvent(int n, Handler handler) { event(n).handler = std::move(handler); }

void Keyboard::enableKeyEvent(int n) { event(n).enabled = true; }

void Keyboard::disableKeyEvent(int n) {
  Event& e = event(n);
  e.enabled = false;
  e.pending = false;
}

void Keyboard::checkEvents(const std::function<void(int)>& delivered) {
  for (int n = 1; n <= kKeyEventCount; ++n) {
    Event& e = event(n);
    if (e.enabled && !e.suspended && e.pending) deliver(e, n, delivered);
  }
}

void Keyboard::deliver(Event& e, int n, const std::function<void(int)>& delivered) {
  // The event stays suspended while its handler runs, also when the handler abandons
  // the interrupted work by throwing; further presses wait as one pending press.
  struct Suspension {
    Event& event;
    ~Suspension() { event.suspended = false; }
  } suspension{e};
  e.pending = false;
  e.suspended = true;
  if (delivered) delivered(n);
  // A copy: the handler may bind a new one to its key while it runs.
  if (const Handler handler = e.handler) handler();
}

}  // namespace subpatrol
