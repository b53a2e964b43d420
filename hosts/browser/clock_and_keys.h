#pragma once
// Where the browser host takes its time and keys from. In play that is the page: the real
// clock and the player's keyboard. A scripted run can give it a virtual clock and a key
// script instead, and the canvas and speaker stay the same.
#include <optional>

#include "platform/host.h"

namespace subpatrol {

class ClockAndKeys {
 public:
  virtual ~ClockAndKeys() = default;
  virtual double now() = 0;
  virtual WallTime wallTimeAtStart() = 0;
  virtual void sleepUntil(double time) = 0;
  virtual std::optional<KeyPress> nextKey() = 0;
  virtual bool quitRequested() = 0;
  // Asks whether the key that would end the program should; true when nobody is asked.
  virtual bool confirmEnd() = 0;
};

}  // namespace subpatrol
