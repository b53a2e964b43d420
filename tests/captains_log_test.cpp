#include "log/captains_log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "file_faults.h"
#include "log_file_support.h"
#include "platform/data_files.h"
#include "platform/game_error.h"
#include "platform/random.h"
#include "test_support.h"

namespace subpatrol {
namespace {

using testing::kLogRecordBytes;

constexpr const char* kToday = "06-15-1943";  // the test clock's date

class CaptainsLog : public ::testing::Test {
 protected:
  std::filesystem::path logFile() const { return test.data.path() / "LOG1"; }
  void writeLog(const std::string& bytes) const { testing::writeFileBytes(logFile(), bytes); }
  std::string logBytes() const { return testing::readFileBytes(logFile()); }

  // Seeds the game so that a sinking of this type starts its search at `record`.
  void startSearchAt(float type, int record) {
    const int seed = testing::seedTrying(game, logFile(), type, record);
    ASSERT_GE(seed, 0) << "no seed starts type " << type << " at record " << record;
    game.platform.seedRandom(seed);
  }

  testing::TestPlatform test;
  Game game{test.platform, 6.0};
};

// What the log should hold after one record was marked as sunk today: the file as it was
// (missing bytes as zeros, extended to hold that record) with only inUse and the date of
// that record changed.
std::string withRecordMarked(std::string before, int record) {
  before.resize(std::max(before.size(), record * kLogRecordBytes), '\0');
  testing::setInUse(before, record, 1, kToday);
  return before;
}

struct SearchCase {
  const char* what;
  float type;
  int first;                 // the record the search starts at
  std::map<int, int> inUse;  // records whose inUse is set, with its value
  int taken;
};

TEST_F(CaptainsLog, SearchGoesTwoRecordsAtATimeAndWrapsAt85) {
  const SearchCase cases[] = {
      {"first record free", 4, 5, {}, 5},
      {"first taken: two on, the one between is not tried", 4, 5, {{5, 1}}, 7},
      {"any inUse above 0 is taken", 4, 5, {{5, 300}}, 7},
      {"84 taken: on to 1", 8, 84, {{84, 1}}, 1},
      {"84 and 1 taken: on to 3", 8, 84, {{84, 1}, {1, 1}}, 3},
      {"84, 1 and 3 taken: on to 5", 8, 84, {{84, 1}, {1, 1}, {3, 1}}, 5},
      {"after 83 comes 85", 8, 83, {{83, 1}}, 85},
      {"after 85 comes 2", 8, 83, {{83, 1}, {85, 1}}, 2},
      {"a negative inUse is free", 4, 5, {{5, -3}}, 5},
      {"inUse 0 with an old date is free", 7, 46, {{46, 0}}, 46},
  };
  for (const SearchCase& c : cases) {
    startSearchAt(c.type, c.first);
    std::string log = testing::freshLog(2);
    for (const auto& [record, value] : c.inUse) testing::setInUse(log, record, value, "01-02-1942");
    writeLog(log);
    recordSinking(game, c.type);
    EXPECT_EQ(logBytes(), withRecordMarked(log, c.taken)) << c.what;
  }
}

// A full range spills into the records between the ranges and into the next range.
TEST_F(CaptainsLog, FullRangeSpillsOver) {
  startSearchAt(5, 33);
  std::string log = testing::freshLog();
  for (const int record : {33, 35, 37}) testing::setInUse(log, record, 1);
  writeLog(log);
  recordSinking(game, 5);
  EXPECT_EQ(testing::recordsInUse(logBytes()), (std::vector<int>{33, 35, 37, 39}));
}

struct RangeCase {
  float type;
  int first, last;
};

// Each type starts in every record of its range and nowhere else.
TEST_F(CaptainsLog, FirstRecordCoversTheRangeOfItsType) {
  const RangeCase cases[] = {{4, 1, 20}, {5, 26, 33}, {6, 36, 43}, {7, 46, 61}, {8, 66, 84}};
  for (const RangeCase& c : cases) {
    std::set<int> seen;
    for (int seed = 0; seed < 600 && static_cast<int>(seen.size()) < c.last - c.first + 1; ++seed) {
      const int record = testing::firstRecordTried(game, logFile(), c.type, seed);
      ASSERT_GE(record, c.first) << "type " << c.type << " seed " << seed;
      ASSERT_LE(record, c.last) << "type " << c.type << " seed " << seed;
      seen.insert(record);
    }
    EXPECT_EQ(static_cast<int>(seen.size()), c.last - c.first + 1) << "type " << c.type;
  }
}

// Type 3 is never logged; types without a range are treated the same way. The log is
// still opened, so a missing LOG1 is created empty. No random number is drawn for them.
TEST_F(CaptainsLog, UnloggedTypesLeaveTheFileUnchanged) {
  const std::string log = testing::freshLog(1);
  game.platform.seedRandom(7);
  for (const float type : {3.0f, 0.0f, 1.0f, 2.0f, 9.0f, -4.0f, NAN}) {
    writeLog(log);
    recordSinking(game, type);
    EXPECT_EQ(logBytes(), log) << "type " << type;

    std::filesystem::remove(logFile());
    recordSinking(game, type);
    EXPECT_TRUE(std::filesystem::exists(logFile())) << "type " << type;
    EXPECT_EQ(logBytes(), "") << "type " << type;
  }
  Random fresh;
  fresh.seed(7);
  EXPECT_EQ(game.platform.random(), fresh.next());
}

TEST_F(CaptainsLog, ReadLogListsRecordsInUseInRecordOrder) {
  std::string log = testing::freshLog(7);
  testing::putRecord(log, 89, testing::shipRecord(1, "LAST LISTED", 8800, "12-31-1942"));
  testing::putRecord(log, 12, testing::shipRecord(2, "KELMSWICK", 3980, "03-07-1942"));
  testing::setInUse(log, 30, -1, "04-04-1942");
  writeLog(log);
  const LogContents contents = readLog(game);
  ASSERT_EQ(contents.entries.size(), 2u);
  EXPECT_EQ(contents.entries[0].shipName, "KELMSWICK      ");
  EXPECT_EQ(contents.entries[0].tonnage, 3980);
  EXPECT_EQ(contents.entries[0].dateSunk, "03-07-1942");
  EXPECT_EQ(contents.entries[1].shipName, "LAST LISTED    ");
  EXPECT_EQ(contents.missionsCompleted, 7);
}

// Clearing frees every ship record but keeps names, tonnages and old dates; the missions
// record keeps every byte but the count.
TEST_F(CaptainsLog, ClearingFreesShipsAndKeepsNamesAndTonnages) {
  struct ClearCase {
    bool keepMissions;
    int missions;
  };
  for (const ClearCase c : {ClearCase{true, 5}, ClearCase{false, 0}}) {
    std::string log = testing::freshLog();
    for (const int record : {1, 44, 85, 86, 89}) testing::setInUse(log, record, 1, "05-05-1942");
    testing::putRecord(log, 90, "AB" + packInt(5) + std::string(13, '*') + std::string(15, '#'));
    writeLog(log);

    clearLog(game, c.keepMissions);

    std::string expected = log;
    for (const int record : {1, 44, 85, 86, 89}) testing::setInUse(expected, record, 0);
    // The count's two bytes, then blanks to the end of its field.
    if (!c.keepMissions) {
      expected.replace(89 * kLogRecordBytes + 2, 15, packInt(0) + std::string(13, ' '));
    }
    EXPECT_EQ(logBytes(), expected) << "keepMissions " << c.keepMissions;
    const LogContents contents = readLog(game);
    EXPECT_TRUE(contents.entries.empty());
    EXPECT_EQ(contents.missionsCompleted, c.missions);
  }
}

TEST_F(CaptainsLog, CountsCompletedMissionsOnAFreshFile) {
  for (int i = 0; i < 3; ++i) countCompletedMission(game);
  EXPECT_EQ(readLog(game).missionsCompleted, 3);
  EXPECT_EQ(logBytes().size(), 90 * kLogRecordBytes);
}

// The count is a 16-bit number: at its top it stays there instead of stopping the game.
TEST_F(CaptainsLog, MissionsCountStopsAtItsTop) {
  writeLog(testing::freshLog(32767));
  countCompletedMission(game);
  EXPECT_EQ(readLog(game).missionsCompleted, 32767);
}

std::string truncatedMidRecord() {
  std::string log = testing::freshLog();
  testing::putRecord(log, 40, testing::shipRecord(1, "HALF A RECORD", 999, "02-02-1942"));
  log.resize(39 * kLogRecordBytes + 13);  // inUse and 11 characters of the name survive
  return log;
}

struct DamageCase {
  const char* what;
  std::string bytes;
  std::vector<LogEntry> entries;  // as read before the next write; empty: not checked
};

// A damaged LOG1 reads with its missing bytes as zeros, and the next sinking writes one
// whole record and touches nothing else.
TEST_F(CaptainsLog, DamagedFilesReadAndTakeTheNextWrite) {
  std::string someInUse = testing::freshLog(3);
  testing::setInUse(someInUse, 2, 1, "01-01-1942");
  const DamageCase cases[] = {
      {"empty file", "", {}},
      {"short: only records 1-3",
       someInUse.substr(0, 3 * kLogRecordBytes),
       {{"SHIP 2         ", 200, "01-01-1942"}}},
      {"truncated mid-record",
       truncatedMidRecord(),
       {{std::string("HALF A RECO") + std::string(4, '\0'), 0, std::string(10, '\0')}}},
      {"junk bytes", testing::junkBytes(90 * kLogRecordBytes), {}},
      {"a few junk bytes", testing::junkBytes(7), {}},
  };
  for (const DamageCase& c : cases) {
    writeLog(c.bytes);
    const LogContents before = readLog(game);
    for (std::size_t i = 0; i < c.entries.size() && i < before.entries.size(); ++i) {
      EXPECT_EQ(before.entries[i].shipName, c.entries[i].shipName) << c.what;
      EXPECT_EQ(before.entries[i].tonnage, c.entries[i].tonnage) << c.what;
      EXPECT_EQ(before.entries[i].dateSunk, c.entries[i].dateSunk) << c.what;
    }
    if (!c.entries.empty()) {
      EXPECT_EQ(before.entries.size(), c.entries.size()) << c.what;
    }

    startSearchAt(8, 70);
    writeLog(c.bytes);
    recordSinking(game, 8);
    const std::string after = logBytes();
    const std::vector<int> taken = testing::recordsInUse(after);
    const auto added = std::find_if(taken.begin(), taken.end(),
                                    [&](int record) { return testing::inUseOf(c.bytes, record) <= 0; });
    ASSERT_NE(added, taken.end()) << c.what;
    EXPECT_EQ(after, withRecordMarked(c.bytes, *added)) << c.what;
    EXPECT_EQ(readLog(game).entries.size(), before.entries.size() + 1) << c.what;
  }
}

// A failed write stops the game with the file service's message, leaves the log as it was,
// and closes it again so that a later operation can open it. (A file size limit of 0 fails
// every write, for root too.)
TEST_F(CaptainsLog, FailedWriteGivesTheFileMessage) {
  const std::pair<const char*, std::function<void(Game&)>> operations[] = {
      {"recordSinking", [](Game& g) { recordSinking(g, 4); }},
      {"clearLog", [](Game& g) { clearLog(g, false); }},
      {"countCompletedMission", [](Game& g) { countCompletedMission(g); }},
  };
  std::string log = testing::freshLog(4);
  testing::setInUse(log, 3, 1, "01-02-1942");
  for (const auto& [what, operation] : operations) {
    writeLog(log);
    {
      const testing::FileSizeLimit noRoom(0);
      try {
        operation(game);
        ADD_FAILURE() << what << " did not fail";
      } catch (const GameError& error) {
        EXPECT_STREQ(error.what(), kDiskFull) << what;
      }
    }
    EXPECT_EQ(logBytes(), log) << what;
    EXPECT_FALSE(std::filesystem::exists(logFile().string() + ".new")) << what;
    EXPECT_NO_THROW(readLog(game)) << what;
  }
}

// Opening the log screen only reads: a log the player may not write still shows.
TEST_F(CaptainsLog, AReadOnlyLogStillReads) {
  std::string log = testing::freshLog(2);
  testing::setInUse(log, 12, 1, "03-07-1942");
  writeLog(log);
  std::filesystem::permissions(logFile(), std::filesystem::perms(0444));
  testing::letEveryoneRead(test.data.path());
  const int status = testing::runUnprivileged([this] {
    try {
      const LogContents contents = readLog(game);
      if (contents.entries.size() != 1 || contents.missionsCompleted != 2) return 1;
      countCompletedMission(game);
      return 2;
    } catch (const GameError& error) {
      return std::string(error.what()) == kDeviceIoError ? 0 : 3;
    }
  });
  EXPECT_EQ(status, 0);
  EXPECT_EQ(logBytes(), log);
}

}  // namespace
}  // namespace subpatrol
