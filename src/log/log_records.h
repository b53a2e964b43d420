#pragma once
// The layout of the captain's log LOG1: 32-byte records, four fields. Records 1-89 are the
// ship register (in use, name, tonnage, date sunk); record 90 holds the missions count.
namespace subpatrol {

inline constexpr const char* kLogFileName = "LOG1";
inline constexpr int kLogSlot = 2;
inline constexpr int kLogRecordLength = 32;
inline constexpr int kShipRecordCount = 89;
inline constexpr int kMissionsRecord = 90;

enum LogField { kInUseField = 1, kShipNameField, kTonnageField, kDateSunkField };
inline constexpr int kLogFieldWidths[] = {2, 15, 5, 10};

}  // namespace subpatrol
