// subpatrol-register: writes a fresh captain's log from the readable ship register.
//   subpatrol-register REGISTER.txt LOG1
// Register lines: RECORD|NAME|TONNAGE for records 1-89, each once; "#" starts a comment.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "log/log_records.h"
#include "platform/data_files.h"
#include "platform/game_error.h"

using namespace subpatrol;

namespace {

// Builds a new captain's log from a text register of ship records. readRegister reads the register
// line by line and passes each non-comment line to parseEntry, which uses wholeNumber for the
// numeric fields. It rejects the whole register on the first bad or repeated record, or if any
// record 1 to kShipRecordCount is absent. writeLog then replaces the log with one record per ship
// plus a missions record, held and committed as one write.
struct ShipEntry {
  int record = 0;
  std::string name;
  int tonnage = 0;
};

// Only plain digits, at most six of them, reach stoi, so it never sees signs or spaces and cannot
// overflow; "0400" gives 400, while "-5" or "1e3" fail.
std::optional<int> wholeNumber(const std::string& text, int low, int high) {
  if (text.empty() || text.size() > 6 || text.find_first_not_of("0123456789") != std::string::npos) {
    return std::nullopt;
  }
  const int value = std::stoi(text);
  if (value < low || value > high) return std::nullopt;
  return value;
}

// Splits at the first two bars, so any further bar stays in the tonnage text and fails its digit
// check. Each failed check overwrites problem, so only the last failing field is reported.
std::optional<ShipEntry> parseEntry(const std::string& line, std::string& problem) {
  const auto first = line.find('|'), second = line.find('|', first + 1);
  if (first == std::string::npos || second == std::string::npos) {
    problem = "want RECORD|NAME|TONNAGE";
    return std::nullopt;
  }
  ShipEntry entry;
  const auto record = wholeNumber(line.substr(0, first), 1, kShipRecordCount);
  const auto tonnage = wholeNumber(line.substr(second + 1), 1, 32767);
  entry.name = line.substr(first + 1, second - first - 1);
  if (!record) problem = "the record number must be 1-89";
  if (!tonnage) problem = "the tonnage must be 1-32767 (a 16-bit number)";
  if (entry.name.empty() || entry.name.size() > 15) problem = "the name must have 1-15 characters";
  if (!problem.empty()) return std::nullopt;
  entry.record = *record;
  entry.tonnage = *tonnage;
  return entry;
}

std::optional<std::vector<ShipEntry>> readRegister(const std::string& path) {
  std::ifstream in(path);
  if (!in) {
    std::fprintf(stderr, "subpatrol-register: cannot read %s\n", path.c_str());
    return std::nullopt;
  }
  std::vector<ShipEntry> ships;
  std::set<int> seen;
  std::string line;
  // number counts blank and comment lines too, so each message names the real file line.
  for (int number = 1; std::getline(in, line); ++number) {
    // Drops a trailing carriage return so files with Windows line endings parse the same.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    std::string problem;
    auto entry = parseEntry(line, problem);
    if (entry && !seen.insert(entry->record).second) problem = "record listed twice";
    if (!problem.empty()) {
      std::fprintf(stderr, "%s:%d: %s\n", path.c_str(), number, problem.c_str());
      return std::nullopt;
    }
    ships.push_back(*entry);
  }
  // Records are range-checked and unique, so an equal count means every record appeared exactly
  // once.
  if (static_cast<int>(seen.size()) != kShipRecordCount) {
    std::fprintf(stderr, "%s: lists %zu of the 89 ship records\n", path.c_str(), seen.size());
    return std::nullopt;
  }
  return ships;
}

void writeLog(const std::filesystem::path& log, const std::vector<ShipEntry>& ships) {
  std::filesystem::remove(log);
  DataFiles files(log.parent_path().empty() ? "." : log.parent_path());
  files.openRecords(kLogSlot, log.filename().string(), kLogRecordLength);
  files.setFields(kLogSlot, {std::begin(kLogFieldWidths), std::end(kLogFieldWidths)});
  files.holdChanges(kLogSlot);  // one synced write instead of ninety
  for (const ShipEntry& ship : ships) {
    // Each ship record starts with in-use 0 and an empty sunk date.
    files.setField(kLogSlot, kInUseField, packInt(0));
    files.setField(kLogSlot, kShipNameField, ship.name);
    files.setField(kLogSlot, kTonnageField, packInt(ship.tonnage));
    files.setField(kLogSlot, kDateSunkField, "");
    files.putRecord(kLogSlot, ship.record);
  }
  // The missions record stores a packed zero count in the name field.
  files.setField(kLogSlot, kInUseField, packInt(0));
  files.setField(kLogSlot, kShipNameField, packInt(0));  // no missions completed yet
  files.setField(kLogSlot, kTonnageField, "");
  files.setField(kLogSlot, kDateSunkField, "");
  files.putRecord(kLogSlot, kMissionsRecord);
  files.commitChanges(kLogSlot);
  files.close(kLogSlot);
}

}  // namespace

// Returns 2 for a wrong argument count, 1 when the register is rejected or writing throws
// GameError, otherwise 0.
int main(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("usage: subpatrol-register REGISTER.txt LOG1\n", stderr);
    return 2;
  }
  const auto ships = readRegister(argv[1]);
  if (!ships) return 1;
  try {
    writeLog(argv[2], *ships);
  } catch (const GameError& error) {
    std::fprintf(stderr, "subpatrol-register: %s\n", error.what());
    return 1;
  }
  return 0;
}
