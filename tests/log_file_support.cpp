/*
 * Builds and reads LOG1 images byte by byte for the tests. Each record is 32 bytes: inUse, a
 * 15-byte name, a 5-byte tonnage field and a 10-byte date. A fresh image holds 89 free ship
 * records followed by the missions record. File helpers read and write images whole.
 * firstRecordTried drives recordSinking on an empty file to learn which record a seed makes the
 * search try first.
 */
#include "log_file_support.h"

#include <fstream>
#include <iterator>

#include "log/captains_log.h"
#include "platform/data_files.h"

namespace subpatrol::testing {
namespace {

constexpr int kShipRecords = 89;

// Truncates, then pads with blanks. For example, "ARDMORE" at width 15 becomes 7 letters and 8
// spaces.
std::string padded(std::string_view text, std::size_t width) {
  std::string field(text.substr(0, width));
  field.resize(width, ' ');
  return field;
}

// Records are numbered from 1: record 1 starts at 0, and record 90 at 89 × 32 = 2848.
std::size_t offsetOf(int record) { return static_cast<std::size_t>(record - 1) * kLogRecordBytes; }

}  // namespace

std::string shipRecord(int inUse, std::string_view name, int tonnage, std::string_view date) {
  return packInt(inUse) + padded(name, 15) + padded(packInt(tonnage), 5) + padded(date, 10);
}

std::string freshLog(int missionsCompleted) {
  std::string log;
  for (int n = 1; n <= kShipRecords; ++n) {
    log += shipRecord(0, "SHIP " + std::to_string(n), 100 * n, "");
  }
  // The missions record puts 0 in the inUse place, the count in the 15-byte name field, and 15
  // blanks for the rest.
  return log + packInt(0) + padded(packInt(missionsCompleted), 15) + std::string(15, ' ');
}

void putRecord(std::string& log, int record, std::string_view bytes) {
  log.replace(offsetOf(record), kLogRecordBytes, bytes);
}

void setInUse(std::string& log, int record, int inUse, std::string_view date) {
  log.replace(offsetOf(record), 2, packInt(inUse));
  // The date field starts after 2 + 15 + 5 bytes. An empty date leaves the old one in place.
  if (!date.empty()) log.replace(offsetOf(record) + 22, 10, padded(date, 10));
}

int inUseOf(std::string_view log, int record) {
  // Clamping the start keeps substr from throwing on a short image, and resize always hands
  // unpackInt two bytes.
  std::string bytes(log.substr(std::min(log.size(), offsetOf(record)), 2));
  bytes.resize(2, '\0');
  return unpackInt(bytes);
}

std::vector<int> recordsInUse(std::string_view log) {
  std::vector<int> records;
  for (int n = 1; n <= kShipRecords; ++n) {
    if (inUseOf(log, n) > 0) records.push_back(n);
  }
  return records;
}

// A fixed-start linear congruential generator gives the same bytes every run. Each byte comes from
// bits 16 upward of the state.
std::string junkBytes(std::size_t size) {
  std::string bytes;
  unsigned state = 12345;
  for (std::size_t i = 0; i < size; ++i) {
    state = state * 1103515245u + 12345u;
    bytes += static_cast<char>(state >> 16);
  }
  return bytes;
}

std::string readFileBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeFileBytes(const std::filesystem::path& file, std::string_view bytes) {
  std::ofstream(file, std::ios::binary | std::ios::trunc)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Emptying the file first makes the sinking take the first record its search tries. Fewer or more
// than one record in use gives -1.
int firstRecordTried(Game& game, const std::filesystem::path& logFile, float type, int seed) {
  writeFileBytes(logFile, "");
  game.platform.seedRandom(seed);
  recordSinking(game, type);
  const std::vector<int> taken = recordsInUse(readFileBytes(logFile));
  writeFileBytes(logFile, "");
  return taken.size() == 1 ? taken.front() : -1;
}

// Tries seeds 0 to 999 in order, so the smallest matching seed is returned.
int seedTrying(Game& game, const std::filesystem::path& logFile, float type, int record) {
  for (int seed = 0; seed < 1000; ++seed) {
    if (firstRecordTried(game, logFile, type, seed) == record) return seed;
  }
  return -1;
}

}  // namespace subpatrol::testing
