#pragma once
// A recording of a game: the start it was played from, and what it received from its
// player, each by the place where the game took it. The game's own clock moves only as the
// game waits, so a game given the same start and the same input at the same places plays
// again exactly, on any host.
//
// Places are counted by the platform: every look at the keyboard and every checkpoint is
// one place. The text format, one line each:
//   subpatrol recording 1
//   clock HH:MM:SS / date MM-DD-YYYY / pace N / orders N or drawn
//   access-code sha256:HEX / scenario sha256:HEX / log BASE64 or none
//   then the input, each line led by the places since the line before:
//   N key NAME       a key a look at the keyboard returned
//   N event NAME     a key event delivered at a checkpoint
//   N wake SECONDS   a wait for a key ended then, on the game's clock
//   N secret NAME    a key of a secret entry: "*" for a character, never the character
//   N typed code     the secret entry typed the access code ("other" when it did not)
//   N end            the recording ended here
#include <istream>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/host.h"

namespace subpatrol {

struct RecordingStart {
  WallTime clock;  // the wall clock and date when the game started
  double pace = 6;
  int orders = 0;  // 0: drawn at random
  std::string accessCodeDigest;
  std::string scenarioDigest;
  std::optional<std::string> log;  // LOG1 as it was at the start; none when there was none
};

class Recorder {
 public:
  Recorder(std::ostream& out, const RecordingStart& start);
  void key(long place, const std::string& pollText);
  void event(long place, int event);
  void wake(long place, double gameTime);
  void secretKey(long place, const std::string& pollText);
  void typedSecret(long place, const std::string& typed);
  // The last line; later calls add nothing.
  void end(long place);

 private:
  void line(long place, const std::string& text);

  std::ostream& out_;
  std::string accessCodeDigest_;
  long lastPlace_ = 0;
  bool ended_ = false;
};

class Replay {
 public:
  // The recording in `in`, or nothing with `error` set ("line N: ...").
  static std::optional<Replay> read(std::istream& in, std::string& error);

  const RecordingStart& start() const { return start_; }
  // Fills the secret entries with the access code the game is given; false when its
  // digest is not the recording's.
  bool useAccessCode(const std::string& code);

  // What the game takes at a place.
  std::string keyAt(long place) const;
  std::vector<int> eventsAt(long place) const;
  std::optional<double> wakeAt(long place) const;
  // The place where the recording ended; -1 when it has no end.
  long end() const { return end_; }

 private:
  struct SecretKey {
    long place;
    std::string pollText;  // "*" until the access code fills it
  };
  struct SecretEntry {
    std::vector<SecretKey> keys;
    bool typedCode = false;
  };
  bool readStart(const std::string& name, const std::string& value, std::string& error);
  bool readInput(long place, const std::string& verb, const std::string& value, std::string& error);
  void fillSecret(SecretEntry& entry, const std::string& code);

  RecordingStart start_;
  std::map<long, std::string> keys_;
  std::multimap<long, int> events_;
  std::map<long, double> wakes_;
  std::vector<SecretEntry> secrets_;
  long end_ = -1;
};

// The line that opens every recording.
inline constexpr const char* kRecordingVersion = "subpatrol recording 1";

}  // namespace subpatrol
