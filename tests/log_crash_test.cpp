// The captain's log shared by two programs, and killed while it is written.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <utility>

#include "log/captains_log.h"
#include "log_file_support.h"
#include "platform/game_error.h"
#include "test_support.h"

namespace subpatrol {
namespace {

using testing::kLogRecordBytes;

class SharedLog : public ::testing::Test {
 protected:
  std::filesystem::path logFile() const { return test.data.path() / "LOG1"; }

  // Runs `work` in a child process on a copy of this game; returns its pid.
  pid_t startChild(const std::function<void(Game&)>& work) {
    const pid_t child = ::fork();
    if (child == 0) {
      try {
        work(game);
      } catch (const GameError&) {
        ::_exit(3);
      }
      ::_exit(0);
    }
    return child;
  }

  testing::TestPlatform test;
  Game game{test.platform, 6.0};
};

bool endedWell(pid_t child) {
  int status = 0;
  return ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Without a lock both read the same count and one of the two additions is lost.
TEST_F(SharedLog, TwoProgramsLoseNoMissionCount) {
  constexpr int kEach = 1500;
  testing::writeFileBytes(logFile(), testing::freshLog());
  const auto count = [](Game& g) {
    for (int i = 0; i < kEach; ++i) countCompletedMission(g);
  };
  const pid_t first = startChild(count);
  const pid_t second = startChild(count);
  EXPECT_TRUE(endedWell(first));
  EXPECT_TRUE(endedWell(second));
  EXPECT_EQ(readLog(game).missionsCompleted, 2 * kEach);
}

// ---- Killed while writing ----

constexpr const char* kToday = "06-15-1943";  // the test clock's date
constexpr float kLoggedTypes[] = {4, 5, 6, 7, 8};
constexpr std::size_t kMostShipsBeforeClearing = 30;

// The writer keeps one rule that a torn change would break: each sinking is followed by a
// completed mission, and clearing starts both counts again at 0. So the ships in the log
// equal the missions, or are one more when the program died between the two. Before each
// clearing it adds a byte to `clearings`, so the test knows when ships may have left the log.
void writeForEver(Game& game, unsigned seed, const std::filesystem::path& clearings) {
  game.platform.seedRandom(seed % 60);
  const LogContents start = readLog(game);
  if (start.entries.size() > static_cast<std::size_t>(start.missionsCompleted)) countCompletedMission(game);
  for (unsigned n = seed;; ++n) {
    if (readLog(game).entries.size() >= kMostShipsBeforeClearing) {
      std::ofstream(clearings, std::ios::app) << 'c';
      clearLog(game, false);
      continue;
    }
    recordSinking(game, kLoggedTypes[n % std::size(kLoggedTypes)]);
    countCompletedMission(game);
  }
}

struct LogCheck {
  std::string problem;  // empty when the log is sound
  std::set<int> shipsInLog;
  int missions = 0;
};

LogCheck unsound(std::string problem) {
  LogCheck check;
  check.problem = std::move(problem);
  return check;
}

// A whole number of records; names, tonnages and the missions record's other bytes as
// shipped; every ship either free or marked today; the rule of the writer above.
LogCheck checkLog(const std::string& log, const std::string& shipped) {
  LogCheck check;
  if (log.size() != shipped.size()) return unsound("the log is " + std::to_string(log.size()) + " bytes");
  for (int record = 1; record <= 89; ++record) {
    const std::size_t at = static_cast<std::size_t>(record - 1) * kLogRecordBytes;
    const std::string name = "record " + std::to_string(record);
    if (log.compare(at + 2, 20, shipped, at + 2, 20) != 0) return unsound(name + " renamed");
    const int inUse = testing::inUseOf(log, record);
    const std::string date = log.substr(at + 22, 10);
    if (inUse != 0 && inUse != 1) return unsound(name + " inUse " + std::to_string(inUse));
    if (inUse == 1 && date != kToday) return unsound(name + " dated " + date);
    if (inUse == 1) check.shipsInLog.insert(record);
  }
  const std::size_t missionsAt = 89 * kLogRecordBytes;
  if (log.compare(missionsAt, 2, shipped, missionsAt, 2) != 0 ||
      log.compare(missionsAt + 17, 15, shipped, missionsAt + 17, 15) != 0) {
    return unsound("the missions record's other bytes changed");
  }
  check.missions = unpackInt(log.substr(missionsAt + 2, 2));
  const int ships = static_cast<int>(check.shipsInLog.size());
  if (ships != check.missions && ships != check.missions + 1) {
    check.problem = std::to_string(ships) + " ships and " + std::to_string(check.missions) + " missions";
  }
  return check;
}

// A run of the test that is long enough to find a rare fault: SUBPATROL_KILL_ROUNDS=5000.
int killRounds() {
  const char* rounds = std::getenv("SUBPATROL_KILL_ROUNDS");
  return rounds ? std::atoi(rounds) : 200;
}

// Killed at random moments, again and again: afterwards the log is always whole, and every
// ship in it stays there until the log is cleared.
TEST_F(SharedLog, SurvivesKillsAtAnyMoment) {
  const std::string shipped = testing::freshLog();
  testing::writeFileBytes(logFile(), shipped);
  LogCheck before = checkLog(shipped, shipped);
  const auto clearings = test.data.path() / "clearings";
  const auto clearingsSoFar = [&] { return testing::readFileBytes(clearings).size(); };
  std::srand(12345);
  for (int round = 0; round < killRounds(); ++round) {
    const std::size_t clearedBefore = clearingsSoFar();
    const pid_t writer = startChild(
        [round, &clearings](Game& g) { writeForEver(g, static_cast<unsigned>(round), clearings); });
    std::this_thread::sleep_for(std::chrono::microseconds(500 + std::rand() % 20000));
    ::kill(writer, SIGKILL);
    ::waitpid(writer, nullptr, 0);
    const LogCheck after = checkLog(testing::readFileBytes(logFile()), shipped);
    ASSERT_EQ(after.problem, "") << "after round " << round;
    if (clearingsSoFar() == clearedBefore) {
      for (const int record : before.shipsInLog) {
        ASSERT_EQ(after.shipsInLog.count(record), 1u) << "record " << record << " lost in round " << round;
      }
    }
    before = after;
  }
  EXPECT_GT(clearingsSoFar(), 0u) << "no round reached a clearing of the log";
}

}  // namespace
}  // namespace subpatrol
