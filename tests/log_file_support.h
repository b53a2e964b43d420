#pragma once
// Captain's logs for the tests: LOG1 images built byte by byte, what a LOG1 holds, and
// seeds that make a sinking start its search at a chosen record.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "state/game.h"

namespace subpatrol::testing {

inline constexpr std::size_t kLogRecordBytes = 32;

// One 32-byte ship record: inUse, the name and tonnage fields as the register writes them,
// and the date.
std::string shipRecord(int inUse, std::string_view name, int tonnage, std::string_view date);
// A log as the game ships it: records 1-89 free, record n named "SHIP n" with a tonnage of
// 100 x n and no date, and record 90 holding the missions count.
std::string freshLog(int missionsCompleted = 0);
// Replaces record n of a log image (which must hold it).
void putRecord(std::string& log, int record, std::string_view bytes);
// Sets the inUse bytes of record n of a log image, and its date when one is given.
void setInUse(std::string& log, int record, int inUse, std::string_view date = "");

// inUse of record n; records beyond the end of the image read as 0.
int inUseOf(std::string_view log, int record);
// The records whose inUse is greater than 0, in record order: the ships in the log.
std::vector<int> recordsInUse(std::string_view log);

// Noise, the same every run.
std::string junkBytes(std::size_t size);

std::string readFileBytes(const std::filesystem::path& file);
void writeFileBytes(const std::filesystem::path& file, std::string_view bytes);

// The record a sinking of this type takes on an empty log when the game is seeded with
// `seed`: the first record its search tries. Leaves LOG1 empty.
int firstRecordTried(Game& game, const std::filesystem::path& logFile, float type, int seed);
// A seed whose sinking of this type starts its search at `record`; -1 when none of the
// first thousand does.
int seedTrying(Game& game, const std::filesystem::path& logFile, float type, int record);

}  // namespace subpatrol::testing
