#pragma once
// The captain's log file LOG1: the ships sunk with their dates, and the missions completed.
// Every operation opens the file, does its reads and writes, and closes it again.
#include <string>
#include <vector>

#include "state/game.h"

namespace subpatrol {

struct LogEntry {
  std::string shipName;  // the 15 characters as stored
  int tonnage = 0;
  std::string dateSunk;  // the 10 characters as stored
};

struct LogContents {
  std::vector<LogEntry> entries;  // records 1-89 in use, in record order
  int missionsCompleted = 0;
};

// Enters one sunk ship of the given type; may run the log-full procedure, which can end
// in the control room instead of returning.
void recordSinking(Game& game, float entityType);
void clearLog(Game& game, bool keepMissions);
void countCompletedMission(Game& game);
LogContents readLog(Game& game);

}  // namespace subpatrol
