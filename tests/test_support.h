#pragma once
// Shared helpers of the tests: a platform on the headless host, temporary directories
// and golden pictures.
#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "headless/headless_host.h"
#include "platform/platform.h"

namespace subpatrol::testing {

// A fresh, empty directory removed again when the object goes.
class TempDirectory {
 public:
  TempDirectory();
  ~TempDirectory();
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// A headless host with a player at the keyboard: a key typed at a moment of the virtual
// clock arrives then, wherever the game is waiting (a key script acts only between passes).
class PlayerHost : public HeadlessHost {
 public:
  using HeadlessHost::HeadlessHost;
  // Keys are to be given in the order of their times.
  void typeAt(double time, KeyPress key) { typing_.push_back({time, key}); }
  void sleepUntil(double time) override;

 private:
  struct Typed {
    double time;
    KeyPress key;
  };
  std::deque<Typed> typing_;
};

// The services over a headless host whose clock starts at 12:00:00 on 06-15-1943 and
// that never asks the program to end. Keys can be typed with `type` (at once) or with the
// host's `typeAt`.
struct TestPlatform {
  explicit TestPlatform(std::vector<ScriptCommand> script = {});
  void type(const std::string& text);
  void press(std::uint8_t scanCode);

  TempDirectory data;
  PlayerHost host;
  Platform platform;
};

// What a run of the subpatrol program left behind.
struct ProgramRun {
  int status = -1;  // -1 when it did not exit normally
  std::string errors;
};

// Runs the program in `directory`, giving up after a minute so that a hang fails the test
// instead of stalling it. It gets a game directory of its own, never the player's.
ProgramRun runSubpatrol(const std::filesystem::path& directory, const std::string& arguments);

// The whole text of a file ("" when it cannot be read).
std::string fileText(const std::filesystem::path& file);
// One number of a state dump; NaN when the dump lacks it.
double stateNumber(const std::string& json, const std::string& name);

// Copies the scenario as the build ships it (with a fresh captain's log) into `directory`.
void copyShippedData(const std::filesystem::path& directory);

// Compares the display's picture with tests/fixtures/golden/NAME.png; with the
// environment variable SUBPATROL_UPDATE_GOLDEN=1 it writes the picture there instead.
// Returns an empty string on a match, else what differs.
std::string compareWithGolden(const Display& display, const std::string& name);
// The same for a picture the program saved (a headless "shot").
std::string compareWithGolden(const std::filesystem::path& picture, const std::string& name);

}  // namespace subpatrol::testing
