// The program with each of its files missing or damaged: it ends with the game's message
// and the file named on stderr, or recovers soundly; never a crash, a hang or a damaged log.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "file_faults.h"
#include "log_file_support.h"
#include "platform/data_files.h"
#include "platform/game_error.h"
#include "test_support.h"

namespace subpatrol {
namespace {

namespace fs = std::filesystem;
using testing::kLogRecordBytes;

// Looks at the log, leaves it, dives on no engines and runs out of air: the end of the game
// clears the log, and "N" ends the program.
constexpr const char* kScript = R"(key Space
key Space
passes 1
key L
wait 1
key Space
passes 1
set subX 7500
set subY 7500
key Down
passes 30
key 5
passes 2
set oxygen 111
passes 4
wait 6
key N
wait 1
)";

constexpr const char* kScenarioFiles[] = {"MAP", "TOP1", "ORDER1", "COURSE1"};

enum class Damage { Missing, Empty, Truncated, Junk, Huge, Folder, Unreadable, Pipe };

const char* nameOf(Damage damage) {
  constexpr const char* kNames[] = {"missing", "empty",    "truncated",  "junk",
                                    "huge",    "a folder", "unreadable", "a pipe"};
  return kNames[static_cast<int>(damage)];
}

struct Outcome {
  int status;
  std::string message;  // a line of stderr; empty for status 0
};

struct PlayedRun {
  int status = -1;  // -1: killed or hung
  std::string errors;
};

class DamagedFiles : public ::testing::Test {
 protected:
  DamagedFiles() {
    testing::copyShippedData(data());
    testing::writeFileBytes(directory.path() / "keys.txt", kScript);
    testing::letEveryoneRead(directory.path());
  }
  fs::path data() const { return directory.path() / "data"; }

  // As the user nobody when `unprivileged` and this is root, so that permission bits count.
  PlayedRun play(const fs::path& dataFolder, bool unprivileged = false) const {
    const std::string asNobody =
        unprivileged && ::getuid() == 0 ? "setpriv --reuid=65534 --regid=65534 --clear-groups " : "";
    const std::string command = "cd '" + directory.path().string() + "' && XDG_DATA_HOME=xdg timeout 60 " +
                                asNobody + "'" SUBPATROL_PROGRAM "' --headless --orders 1 --data '" +
                                dataFolder.string() + "' --keys keys.txt >/dev/null 2>stderr.txt";
    const int result = std::system(command.c_str());
    PlayedRun run;
    if (result != -1 && WIFEXITED(result) && WEXITSTATUS(result) != 124) run.status = WEXITSTATUS(result);
    run.errors = testing::readFileBytes(directory.path() / "stderr.txt");
    return run;
  }

  testing::TempDirectory directory;
};

// The game's message stands on a line of its own (the key script may complain after it).
bool hasLine(const std::string& text, const std::string& line) {
  return ("\n" + text).find("\n" + line + "\n") != std::string::npos;
}

// ---- Scenario files ----

void damage(const fs::path& file, Damage how) {
  const std::string bytes = testing::readFileBytes(file);
  fs::remove(file);
  switch (how) {
    case Damage::Missing: break;
    case Damage::Empty: testing::writeFileBytes(file, ""); break;
    case Damage::Truncated: testing::writeFileBytes(file, bytes.substr(0, bytes.size() / 2)); break;
    case Damage::Junk: testing::writeFileBytes(file, testing::junkBytes(bytes.size())); break;
    case Damage::Huge:
      testing::writeFileBytes(file, bytes);
      fs::resize_file(file, 64 * DataFiles::kMaxTextBytes);  // sparse: costs no disk
      break;
    case Damage::Folder: fs::create_directory(file); break;
    case Damage::Unreadable:
      testing::writeFileBytes(file, bytes);
      fs::permissions(file, fs::perms::none);
      break;
    case Damage::Pipe: ::mkfifo(file.c_str(), 0644); break;
  }
}

// Nothing when any clean end will do: a junk silhouette may or may not be drawn in the time
// the script plays. The orders are shown line by line, whatever they hold.
std::optional<Outcome> expectedFor(const std::string& file, Damage how) {
  switch (how) {
    case Damage::Missing:
    case Damage::Folder:
    case Damage::Pipe: return Outcome{1, kFileNotFound};
    case Damage::Unreadable:
    case Damage::Huge: return Outcome{1, kDeviceIoError};
    case Damage::Empty:
    case Damage::Truncated: return file == "ORDER1" ? Outcome{0, ""} : Outcome{1, kInputPastEnd};
    case Damage::Junk:
      if (file == "ORDER1") return Outcome{0, ""};
      if (file == "TOP1") return std::nullopt;
      return Outcome{1, kTypeMismatch};
  }
  return std::nullopt;
}

TEST_F(DamagedFiles, EachScenarioFileMissingOrDamaged) {
  const std::string shippedLog = testing::readFileBytes(data() / "LOG1");
  for (const char* file : kScenarioFiles) {
    for (const Damage how : {Damage::Missing, Damage::Empty, Damage::Truncated, Damage::Junk, Damage::Huge,
                             Damage::Folder, Damage::Unreadable, Damage::Pipe}) {
      SCOPED_TRACE(std::string(file) + " " + nameOf(how));
      fs::remove_all(data());
      testing::copyShippedData(data());
      damage(data() / file, how);
      const PlayedRun run = play(data(), how == Damage::Unreadable);
      ASSERT_NE(run.status, -1) << "hung or crashed:\n" << run.errors;
      const std::optional<Outcome> expected = expectedFor(file, how);
      if (expected) {
        EXPECT_EQ(run.status, expected->status) << run.errors;
      } else {
        EXPECT_TRUE(run.status == 0 || run.status == 1) << run.errors;
      }
      if (run.status == 1 && !hasLine(run.errors, kIllegalFunctionCall)) {
        EXPECT_NE(run.errors.find(std::string(file) + " in " + data().string() + ": "), std::string::npos)
            << run.errors;
      }
      if (expected && expected->status == 1) {
        EXPECT_TRUE(hasLine(run.errors, expected->message)) << run.errors;
      }
      const std::string log = testing::readFileBytes(data() / "LOG1");
      EXPECT_EQ(log.size(), shippedLog.size()) << "the log is no longer whole";
    }
  }
}

// ---- The captain's log ----

// The log after the end of the game cleared it: every ship free and no mission completed;
// every other byte as it was, missing bytes as zeros.
std::string cleared(std::string log) {
  log.resize(std::max<std::size_t>(log.size(), 90 * kLogRecordBytes), '\0');
  for (int record = 1; record <= 89; ++record) testing::setInUse(log, record, 0);
  log.replace(89 * kLogRecordBytes + 2, 15, packInt(0) + std::string(13, ' '));
  return log;
}

struct LogCase {
  const char* what;
  std::optional<std::string> bytes;  // nothing: no LOG1
  fs::perms mode = fs::perms(0644);
  bool readOnlyFolder = false;
  bool fullDisk = false;
  Outcome outcome{0, ""};  // status 1: the log must be as it was
};

std::string truncatedMidRecord(const std::string& log) { return log.substr(0, 40 * kLogRecordBytes + 13); }

// The scenario of orders 1 and a log, copied onto a disk that is then filled up.
void copyForOrders1(const fs::path& from, const fs::path& to) {
  for (const char* name :
       {"MAP", "TOP1", "TOP3", "TOP4", "TOP5", "TOP6", "TOP7", "TOP8", "ORDER1", "COURSE1"}) {
    fs::copy_file(from / name, to / name);
  }
}

TEST_F(DamagedFiles, TheLogMissingDamagedOrWriteProtected) {
  const std::string shipped = testing::readFileBytes(data() / "LOG1");
  const testing::SmallDisk disk;
  const LogCase cases[] = {
      {"missing", std::nullopt},
      {"empty", ""},
      {"truncated mid-record", truncatedMidRecord(shipped)},
      {"junk", testing::junkBytes(shipped.size())},
      {"a few junk bytes", testing::junkBytes(7)},
      {"read-only", shipped, fs::perms(0444), false, false, {1, kDeviceIoError}},
      {"in a read-only folder", shipped, fs::perms(0666), true},
      {"missing from a read-only folder", std::nullopt, fs::perms(0644), true, false, {1, kDeviceIoError}},
      {"on a full disk", shipped, fs::perms(0644), false, true},
      {"empty on a full disk", "", fs::perms(0644), false, true, {1, kDiskFull}},
  };
  for (const LogCase& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.fullDisk && !disk.mounted()) continue;  // the file size limit tests cover a full disk
    const fs::path folder = c.fullDisk ? disk.path() : data();
    if (c.fullDisk) {
      for (const auto& entry : fs::directory_iterator(folder)) fs::remove_all(entry.path());
      copyForOrders1(data(), folder);
    }
    fs::remove(folder / "LOG1");
    if (c.bytes) {
      testing::writeFileBytes(folder / "LOG1", *c.bytes);
      fs::permissions(folder / "LOG1", c.mode);
    }
    if (c.fullDisk) disk.fill();
    if (c.readOnlyFolder) fs::permissions(folder, fs::perms(0555));
    const PlayedRun run = play(folder, c.mode != fs::perms(0644) || c.readOnlyFolder);
    fs::permissions(folder, fs::perms(0755));
    ASSERT_NE(run.status, -1) << "hung or crashed:\n" << run.errors;
    EXPECT_EQ(run.status, c.outcome.status) << run.errors;
    const std::string after = testing::readFileBytes(folder / "LOG1");
    if (c.outcome.status == 0) {
      EXPECT_EQ(after, cleared(c.bytes.value_or("")));
      EXPECT_EQ(run.errors, "");
    } else {
      EXPECT_TRUE(hasLine(run.errors, c.outcome.message)) << run.errors;
      EXPECT_NE(run.errors.find("LOG1 in " + folder.string() + ": "), std::string::npos) << run.errors;
      EXPECT_EQ(after, c.bytes.value_or("")) << "the log changed";
      EXPECT_EQ(fs::exists(folder / "LOG1"), c.bytes.has_value());
    }
    EXPECT_FALSE(fs::exists(folder / "LOG1.new"));
  }
}

// A pipe in place of the log is never waited on: the log screen stops with "File not found".
TEST_F(DamagedFiles, APipeInPlaceOfTheLog) {
  fs::remove(data() / "LOG1");
  ASSERT_EQ(::mkfifo((data() / "LOG1").c_str(), 0644), 0);
  const PlayedRun run = play(data());
  EXPECT_EQ(run.status, 1) << run.errors;
  EXPECT_TRUE(hasLine(run.errors, kFileNotFound)) << run.errors;
  EXPECT_NE(run.errors.find("LOG1 in " + data().string() + ": not a plain file"), std::string::npos)
      << run.errors;
}

}  // namespace
}  // namespace subpatrol
