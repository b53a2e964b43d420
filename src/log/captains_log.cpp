#include "log/captains_log.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string_view>

#include "log/log_records.h"
#include "log/log_screen.h"
#include "platform/data_files.h"
#include "platform/rounding.h"

namespace subpatrol {
namespace {

// A sinking can take records 1-85; the search wraps after the last of them.
constexpr int kTakeableRecords = 85;
// The missions count is a 16-bit number: a count already at the top stays there.
constexpr int kMostMissions = 32767;

// A sinking of each type first tries record first + INT(width x random()).
struct TypeRange {
  int type;
  int first;
  int width;
};
constexpr TypeRange kTypeRanges[] = {
    {4, 1, 20}, {5, 26, 8}, {6, 36, 8}, {7, 46, 16}, {8, 66, 19},
};

// LOG1 open in its slot with the four fields laid over the record buffer. Closed again
// however the operation ends, so that a screen switch never leaves the slot taken.
class LogFile {
 public:
  explicit LogFile(DataFiles& files) : files_(files) {
    files_.openRecords(kLogSlot, kLogFileName, kLogRecordLength);
    files_.setFields(kLogSlot, {std::begin(kLogFieldWidths), std::end(kLogFieldWidths)});
  }
  ~LogFile() { files_.close(kLogSlot); }
  LogFile(const LogFile&) = delete;
  LogFile& operator=(const LogFile&) = delete;

  void read(int record) { files_.getRecord(kLogSlot, record); }
  void write(int record) { files_.putRecord(kLogSlot, record); }
  void holdChanges() { files_.holdChanges(kLogSlot); }
  void commitChanges() { files_.commitChanges(kLogSlot); }
  std::string text(LogField field) const { return files_.field(kLogSlot, field); }
  // A number field holds its 16-bit number in its first two bytes.
  int number(LogField field) const { return unpackInt(text(field)); }
  void setText(LogField field, std::string_view value) { files_.setField(kLogSlot, field, value); }
  void setNumber(LogField field, int value) { setText(field, packInt(value)); }

 private:
  DataFiles& files_;
};

// Type 3 and types without a range are never logged.
const TypeRange* rangeOf(float entityType) {
  if (!std::isfinite(entityType)) return nullptr;
  const int type = roundHalfAway(entityType);
  const auto found = std::find_if(std::begin(kTypeRanges), std::end(kTypeRanges),
                                  [type](const TypeRange& range) { return range.type == type; });
  return found == std::end(kTypeRanges) ? nullptr : found;
}

int firstRecordTried(Game& game, const TypeRange& range) {
  return range.first + intFloor(game.platform.random() * range.width);
}

// Two records on, wrapping at 85: after 83 comes 85, after 84 comes 1, after 85 comes 2.
int nextRecordTried(int record) { return (record + 1) % kTakeableRecords + 1; }

// The record just read becomes the sunk ship: its name and tonnage stay as they were.
void markSunk(Game& game, LogFile& log, int record) {
  log.setNumber(kInUseField, 1);
  log.setText(kDateSunkField, game.platform.dateText());
  log.write(record);
}

// Takes the first free record from `start` on; false when all 85 are in use.
bool takeFreeRecord(Game& game, int start) {
  LogFile log(game.platform.files);
  int record = start;
  do {
    log.read(record);
    if (log.number(kInUseField) <= 0) {
      markSunk(game, log, record);
      return true;
    }
    record = nextRecordTried(record);
  } while (record != start);
  return false;
}

// The count is written as its two bytes followed by blanks; the rest of the record stays.
void writeMissions(LogFile& log, int count) {
  log.setNumber(kShipNameField, count);
  log.write(kMissionsRecord);
}

}  // namespace

// A full log is offered for review and cleared with the file closed; the search then
// starts again where it began, which is free now.
void recordSinking(Game& game, float entityType) {
  const TypeRange* range = rangeOf(entityType);
  if (range == nullptr) {
    LogFile opened(game.platform.files);  // even a ship never logged creates a missing LOG1
    return;
  }
  const int start = firstRecordTried(game, *range);
  while (!takeFreeRecord(game, start)) logFull(game);
}

// Cleared as one change: a crash in the middle leaves the log as it was, not half cleared.
void clearLog(Game& game, bool keepMissions) {
  LogFile log(game.platform.files);
  log.holdChanges();
  for (int record = 1; record <= kShipRecordCount; ++record) {
    log.read(record);
    log.setNumber(kInUseField, 0);
    log.write(record);
  }
  if (!keepMissions) {
    log.read(kMissionsRecord);
    writeMissions(log, 0);
  }
  log.commitChanges();
}

void countCompletedMission(Game& game) {
  LogFile log(game.platform.files);
  log.read(kMissionsRecord);
  writeMissions(log, std::min(log.number(kShipNameField) + 1, kMostMissions));
}

LogContents readLog(Game& game) {
  LogFile log(game.platform.files);
  LogContents contents;
  for (int record = 1; record <= kShipRecordCount; ++record) {
    log.read(record);
    if (log.number(kInUseField) <= 0) continue;
    contents.entries.push_back(
        {log.text(kShipNameField), log.number(kTonnageField), log.text(kDateSunkField)});
  }
  log.read(kMissionsRecord);
  contents.missionsCompleted = log.number(kShipNameField);
  return contents;
}

}  // namespace subpatrol
