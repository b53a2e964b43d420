/*
 * Exercises DataFiles, which opens files of one folder into numbered slots. Text slots yield
 * numbers, bare or quoted text items and whole lines. Record slots hold fixed-length records:
 * setFields cuts them into fields, and getRecord and putRecord move them through the slot's
 * buffer. Each failure is a GameError whose message is one of the k-constants, and errorOf turns
 * it into a string to compare. Each test works in a fresh mkdtemp folder that TearDown removes,
 * and later tests cover odd file kinds, stderr messages, held changes, a full disk and files a
 * user may not write.
 */
#include "platform/data_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "file_faults.h"
#include "log_file_support.h"
#include "platform/game_error.h"

namespace subpatrol {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

// The message of the GameError that `action` throws, or "" when it throws none.
std::string errorOf(const std::function<void()>& action) {
  // Only GameError is caught; any other exception escapes and fails the test.
  try {
    action();
  } catch (const GameError& e) {
    return e.what();
  }
  return "";
}

class DataFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "data_files_XXXXXX").string();
    // mkdtemp fills in the XXXXXX in place, so it needs the string's writable buffer; null means
    // no folder was made, and ASSERT stops SetUp.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { fs::remove_all(dir_); }

  void write(const std::string& name, const std::string& bytes) {
    std::ofstream(dir_ / name, std::ios::binary) << bytes;
  }
  std::string contents(const std::string& name) {
    std::ifstream in(dir_ / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  // A DataFiles over the test directory with `bytes` open as text in slot 1.
  DataFiles openText(const std::string& bytes) {
    // Every text case reuses ORDER7 in slot 1, so each write replaces the previous case's
    // contents.
    write("ORDER7", bytes);
    DataFiles files(dir_);
    files.openText(1, "ORDER7");
    return files;
  }

  fs::path dir_;
};

// ---- Text files ----

struct NumberCase {
  std::string file;
  std::vector<double> numbers;
};

TEST_F(DataFilesTest, ReadsEveryNumberThenReportsTheEnd) {
  // Numbers end at a comma, a blank or a line end, and blank lines between them are skipped. For
  // example, "  -3.5\r\n\r\n.25,1E3" yields -3.5, then 0.25, then 1000.
  const NumberCase cases[] = {
      {"12, 7\r\n", {12, 7}},       {"12 , 7", {12, 7}},
      {"1\n2\n3", {1, 2, 3}},       {"  -3.5\r\n\r\n.25,1E3", {-3.5, 0.25, 1000}},
      {"+4 5\t6  \r\n", {4, 5, 6}}, {"1e-2,-0.5E+1,7.", {0.01, -5, 7}},
  };
  for (const NumberCase& c : cases) {
    SCOPED_TRACE(c.file);
    DataFiles files = openText(c.file);
    for (const double expected : c.numbers) EXPECT_DOUBLE_EQ(files.readNumber(1), expected);
    EXPECT_TRUE(files.atEnd(1));
    // After the last number a further read throws instead of yielding a default value.
    EXPECT_EQ(errorOf([&] { files.readNumber(1); }), kInputPastEnd);
  }
}

struct TextCase {
  std::string file;
  std::vector<std::string> items;
};

TEST_F(DataFilesTest, ReadsTextItemsBareAndQuoted) {
  // Commas inside quotes stay in the item and blanks around a bare item are trimmed. A leading
  // comma gives an empty item, and an unclosed quote takes the rest of the file, line end
  // included.
  const TextCase cases[] = {
      {"\"Kiel, Germany\",U-47\r\n", {"Kiel, Germany", "U-47"}},
      {"  alpha, beta  \nGAMMA", {"alpha", "beta", "GAMMA"}},
      {"\"quoted\"  ,next\r\n", {"quoted", "next"}},
      {",x", {"", "x"}},
      {"\"unclosed, to the end\r\n", {"unclosed, to the end\r\n"}},
  };
  for (const TextCase& c : cases) {
    SCOPED_TRACE(c.file);
    DataFiles files = openText(c.file);
    for (const std::string& expected : c.items) EXPECT_EQ(files.readText(1), expected);
    EXPECT_TRUE(files.atEnd(1));
  }
}

TEST_F(DataFilesTest, NumbersAndTextShareALine) {
  // The line end after 8.5 goes with that number, so readLine starts on the next line.
  DataFiles files = openText("3,\"Convoy HX-79\",8.5\r\nrest of line\r\n");
  EXPECT_EQ(files.readNumber(1), 3);
  EXPECT_EQ(files.readText(1), "Convoy HX-79");
  EXPECT_EQ(files.readNumber(1), 8.5);
  EXPECT_EQ(files.readLine(1), "rest of line");
  EXPECT_TRUE(files.atEnd(1));
}

TEST_F(DataFilesTest, JunkNumberIsATypeMismatch) {
  // Each token must be refused whole rather than read up to its first bad character. This includes
  // a value too large for a double and a number in quotes.
  for (const char* junk :
       {"1x", "abc", "1.2.3", "--1", "1e", ".", ",5", "inf", "0x10", "1E999", "\"12\"", "\x01\xff"}) {
    SCOPED_TRACE(junk);
    DataFiles files = openText(junk);
    EXPECT_EQ(errorOf([&] { files.readNumber(1); }), kTypeMismatch);
  }
}

TEST_F(DataFilesTest, ReadsLinesWithEitherLineEnd) {
  const TextCase cases[] = {
      {"first\r\nsecond\nthird", {"first", "second", "third"}},
      {"\r\n\nx\r\n", {"", "", "x"}},
      {"a, b \"c\"\r\n", {"a, b \"c\""}},
  };
  for (const TextCase& c : cases) {
    SCOPED_TRACE(c.file);
    DataFiles files = openText(c.file);
    for (const std::string& expected : c.items) EXPECT_EQ(files.readLine(1), expected);
    EXPECT_TRUE(files.atEnd(1));
    EXPECT_EQ(errorOf([&] { files.readLine(1); }), kInputPastEnd);
  }
}

TEST_F(DataFilesTest, OnlyBlankLinesLeftIsInputPastEnd) {
  // Whitespace alone left in a file counts as its end for both numbers and text.
  for (const char* file : {"", " \r\n\t\n"}) {
    SCOPED_TRACE(::testing::PrintToString(file));
    DataFiles files = openText(file);
    EXPECT_EQ(errorOf([&] { files.readNumber(1); }), kInputPastEnd);
    EXPECT_EQ(errorOf([&] { files.readText(1); }), kInputPastEnd);
  }
}

TEST_F(DataFilesTest, MissingTextFileIsNotFound) {
  // MAP is made a folder, so it is missing as a file too. After the failed opens slot 1 stays
  // closed, so reading it is an illegal call.
  fs::create_directory(dir_ / "MAP");
  DataFiles files(dir_);
  EXPECT_EQ(errorOf([&] { files.openText(1, "ORDER7"); }), kFileNotFound);
  EXPECT_EQ(errorOf([&] { files.openText(1, "MAP"); }), kFileNotFound);
  EXPECT_EQ(errorOf([&] { files.readLine(1); }), kIllegalFunctionCall);
}

// ---- Record files ----

TEST_F(DataFilesTest, RecordsRoundTripThroughTheFile) {
  {
    // The inner scope ends this DataFiles before contents reads LOG1.
    DataFiles files(dir_);
    files.openRecords(2, "LOG1", 32);
    // 15 + 2 + 15 fills the 32-byte record exactly.
    files.setFields(2, {15, 2, 15});
    files.setField(2, 1, "ABC");
    files.setField(2, 2, packInt(-2));
    files.setField(2, 3, "cut after fifteen bytes");
    files.putRecord(2, 3);
  }
  const std::string bytes = contents("LOG1");
  // Putting record 3 writes bytes 64 to 95, so the file grows to 3 × 32 = 96 bytes with records 1
  // and 2 left as zeros.
  ASSERT_EQ(bytes.size(), 96u);
  EXPECT_EQ(bytes.substr(0, 64), std::string(64, '\0'));

  DataFiles files(dir_);
  files.openRecords(1, "LOG1", 32);
  files.setFields(1, {15, 2, 15});
  files.getRecord(1, 3);
  // The 3-byte text is padded with spaces to its 15-byte field, and the longer text was cut to 15
  // bytes when set.
  EXPECT_EQ(files.field(1, 1), "ABC" + std::string(12, ' '));
  EXPECT_EQ(unpackInt(files.field(1, 2)), -2);
  EXPECT_EQ(files.field(1, 3), "cut after fifte");
}

TEST_F(DataFilesTest, RecordsBeyondTheEndReadAsZeros) {
  DataFiles files(dir_);
  files.openRecords(1, "LOG1", 32);
  files.setFields(1, {32});
  files.setField(1, 1, "stale");
  files.putRecord(1, 1);
  // A record past the end refills the buffer with zeros rather than leaving "stale" in it. This
  // holds up to the highest legal record number.
  files.getRecord(1, 2);
  EXPECT_EQ(files.buffer(1), std::string(32, '\0'));
  files.getRecord(1, DataFiles::kMaxRecordNumber);
  EXPECT_EQ(files.buffer(1), std::string(32, '\0'));
}

TEST_F(DataFilesTest, RecordsReturnTheirBytesUntouched) {
  std::string bytes;
  // Every byte value from 0 to 255 makes eight 32-byte records, and each must come back unchanged.
  for (int b = 0; b < 256; ++b) bytes += static_cast<char>(b);
  write("LOG1", bytes);
  DataFiles files(dir_);
  files.openRecords(1, "LOG1", 32);
  for (int n = 1; n <= 8; ++n) {
    files.getRecord(1, n);
    EXPECT_EQ(files.buffer(1), bytes.substr(static_cast<std::size_t>(n - 1) * 32, 32)) << n;
  }
}

TEST_F(DataFilesTest, TruncatedRecordIsPaddedAndRewrittenWhole) {
  const std::string bytes(40, 'A');
  write("LOG1", bytes);
  DataFiles files(dir_);
  files.openRecords(1, "LOG1", 32);
  files.getRecord(1, 2);
  // Record 2 of a 40-byte file has only bytes 32 to 39, so it reads as 8 'A' and 24 zero bytes of
  // padding.
  EXPECT_EQ(files.buffer(1), std::string(8, 'A') + std::string(24, '\0'));
  files.setFields(1, {4});
  files.setField(1, 1, "B");
  // Only the 4-byte field changes to "B   ". The rest of the buffer, 4 'A' and 24 zeros, is
  // written with it, so the file grows to a whole 64 bytes.
  files.putRecord(1, 2);
  EXPECT_EQ(contents("LOG1"), std::string(32, 'A') + "B   " + std::string(4, 'A') + std::string(24, '\0'));
}

TEST_F(DataFilesTest, RecordFileIsCreatedWhereTheDirectoryExists) {
  DataFiles files(dir_);
  files.openRecords(1, "LOG1", 32);
  EXPECT_TRUE(fs::exists(dir_ / "LOG1"));
  DataFiles nowhere(dir_ / "missing");
  // A missing file is created only when its folder exists.
  EXPECT_EQ(errorOf([&] { nowhere.openRecords(1, "LOG1", 32); }), kFileNotFound);
}

TEST_F(DataFilesTest, PackIntIsTwoBytesLowFirst) {
  // The s suffix keeps embedded zero bytes that a plain literal would cut off. Values are 16-bit
  // two's complement, low byte first: 256 gives a low byte of 0 and a high byte of 1.
  const struct {
    int value;
    std::string bytes;
  } cases[] = {
      {0, "\0\0"s},   {1, "\1\0"s},         {-1, "\xff\xff"s},   {255, "\xff\0"s},
      {256, "\0\1"s}, {32767, "\xff\x7f"s}, {-32768, "\0\x80"s},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(packInt(c.value), c.bytes) << c.value;
    EXPECT_EQ(unpackInt(c.bytes), c.value) << c.value;
  }
  EXPECT_EQ(errorOf([] { packInt(32768); }), kIllegalFunctionCall);
  EXPECT_EQ(errorOf([] { packInt(-32769); }), kIllegalFunctionCall);
  // A one-byte string cannot be unpacked.
  EXPECT_EQ(errorOf([] { unpackInt("x"); }), kIllegalFunctionCall);
}

TEST_F(DataFilesTest, MisusedSlotsAreIllegalFunctionCalls) {
  write("ORDER7", "1\r\n");
  DataFiles files(dir_);
  files.openText(1, "ORDER7");
  files.openRecords(2, "LOG1", 32);
  files.setFields(2, {16, 16});
  // Slots 1 to 3 are valid and record lengths run from 1 to 32767. Record numbers start at 1,
  // field widths must be at least 1 and together no wider than the record, and field numbers start
  // at 1.
  const std::pair<const char*, std::function<void()>> cases[] = {
      {"slot 0", [&] { files.openText(0, "ORDER7"); }},
      {"slot 4", [&] { files.openRecords(4, "LOG2", 32); }},
      {"open slot reopened", [&] { files.openText(1, "ORDER7"); }},
      {"closed slot read", [&] { files.readNumber(3); }},
      {"record slot read as text", [&] { files.readText(2); }},
      {"text slot read as records", [&] { files.getRecord(1, 1); }},
      {"record length 0", [&] { files.openRecords(3, "LOG2", 0); }},
      {"record length -1", [&] { files.openRecords(3, "LOG2", -1); }},
      {"record length 32768", [&] { files.openRecords(3, "LOG2", 32768); }},
      {"record 0", [&] { files.getRecord(2, 0); }},
      {"record -1", [&] { files.putRecord(2, -1); }},
      {"record past the limit", [&] { files.getRecord(2, DataFiles::kMaxRecordNumber + 1); }},
      {"fields too wide",
       [&] {
         files.setFields(2, {16, 17});
       }},
      {"field width 0", [&] { files.setFields(2, {0}); }},
      {"field 0", [&] { files.field(2, 0); }},
      {"field 3 of 2", [&] { files.setField(2, 3, "x"); }},
  };
  for (const auto& [what, action] : cases) {
    EXPECT_EQ(errorOf(action), kIllegalFunctionCall) << what;
  }
  // The rejected layouts leave the {16, 16} layout in place. Field 2 is then buffer bytes 16 to
  // 31, still zero since no record was read.
  EXPECT_EQ(files.field(2, 2), std::string(16, '\0')) << "a rejected layout keeps the old one";
  files.close(1);
  EXPECT_EQ(errorOf([&] { files.readNumber(1); }), kIllegalFunctionCall);
  // Closing frees the slot, and reopening starts reading from the top again.
  files.openText(1, "ORDER7");
  EXPECT_EQ(files.readNumber(1), 1);
}

TEST_F(DataFilesTest, FailedWriteLeavesTheFileAsItWas) {
  const struct {
    rlim_t limit;
    int record;
  } cases[] = {
      {48, 2},  // overwrites the 8 bytes of a truncated record, then stops
      {80, 3},  // extends the file, then stops
  };
  // The old file is 40 bytes. Record 2 covers bytes 32 to 63 and record 3 needs the file to reach
  // 96, so both writes run into the limit partway.
  std::string old;
  for (int b = 0; b < 40; ++b) old += static_cast<char>('a' + b % 26);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.record);
    write("LOG1", old);
    DataFiles files(dir_);
    files.openRecords(1, "LOG1", 32);
    files.setFields(1, {32});
    files.setField(1, 1, std::string(32, '#'));
    {
      const testing::FileSizeLimit limit(c.limit);
      EXPECT_EQ(errorOf([&] { files.putRecord(1, c.record); }), kDiskFull);
    }
    // Whatever part of a write got through must not show: the file is exactly as before.
    EXPECT_EQ(contents("LOG1"), old);
  }
}

}  // namespace
}  // namespace subpatrol

namespace subpatrol {
namespace {

// ---- Files that are not what they should be ----

std::string capturedStderr(const std::function<void()>& action, std::string& error) {
  ::testing::internal::CaptureStderr();
  // Stderr is captured around the action; the GameError's message goes to `error` and what was
  // printed is returned.
  error = errorOf(action);
  return ::testing::internal::GetCapturedStderr();
}

// A pipe with no writer would block an ordinary open for ever; a folder or a device is no
// data file either. Each counts as missing, for text and record files alike.
TEST_F(DataFilesTest, OnlyPlainFilesAreOpenedAndNothingWaits) {
  const testing::HangGuard guard(20);
  const std::pair<const char*, std::function<void(const fs::path&)>> kinds[] = {
      {"named pipe", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }},
      {"folder", [](const fs::path& p) { fs::create_directory(p); }},
      {"device", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }},
  };
  for (const auto& [kind, make] : kinds) {
    for (const bool records : {false, true}) {
      SCOPED_TRACE(std::string(kind) + (records ? " as LOG1" : " as MAP"));
      const std::string name = records ? "LOG1" : "MAP";
      // Clears the kind made in the previous round under the same name.
      fs::remove_all(dir_ / name);
      make(dir_ / name);
      DataFiles files(dir_);
      std::string error;
      const std::string said =
          capturedStderr([&] { records ? files.openRecords(2, name, 32) : files.openText(1, name); }, error);
      EXPECT_EQ(error, kFileNotFound);
      // rfind at position 0 checks only the start: program name, file name and folder, then a
      // reason that differs by kind.
      EXPECT_EQ(said.rfind("subpatrol_tests: " + name + " in " + dir_.string() + ": ", 0), 0u) << said;
    }
  }
}

TEST_F(DataFilesTest, AMissingFileIsNamedWithItsFolderOnStderr) {
  DataFiles files(dir_);
  std::string error;
  const std::string said = capturedStderr([&] { files.openText(1, "COURSE12"); }, error);
  EXPECT_EQ(error, kFileNotFound);
  // The whole message: program name, file, folder and the system's text for the error.
  EXPECT_EQ(said, "subpatrol_tests: COURSE12 in " + dir_.string() + ": No such file or directory\n");
}

// A file far larger than any scenario file is refused before it fills the memory.
TEST_F(DataFilesTest, AHugeTextFileIsRefused) {
  write("MAP", "1,2,3\r\n");
  // resize_file pads with zero bytes to one past the limit; a file of exactly kMaxTextBytes is
  // then accepted, so the limit is inclusive.
  fs::resize_file(dir_ / "MAP", DataFiles::kMaxTextBytes + 1);
  DataFiles files(dir_);
  std::string error;
  const std::string said = capturedStderr([&] { files.openText(1, "MAP"); }, error);
  EXPECT_EQ(error, kDeviceIoError);
  EXPECT_NE(said.find("MAP in " + dir_.string() + ": too large"), std::string::npos) << said;
  fs::resize_file(dir_ / "MAP", DataFiles::kMaxTextBytes);
  EXPECT_NO_THROW(files.openText(1, "MAP"));
}

// ---- Records changed together ----

std::string recordOf(char fill) { return std::string(32, fill); }

// Puts `fill` as record n of the file open in slot 1 (fields: one of 32 bytes).
void putFilled(DataFiles& files, int n, char fill) {
  files.setField(1, 1, recordOf(fill));
  files.putRecord(1, n);
}

// Held puts stay in memory and getRecord sees them. The file changes only at commitChanges, and a
// DataFiles ended without a commit drops them.
TEST_F(DataFilesTest, HeldChangesLandTogetherOrNotAtAll) {
  const std::string before = recordOf('a') + recordOf('b');
  for (const bool commit : {false, true}) {
    SCOPED_TRACE(commit ? "committed" : "closed without commit");
    write("LOG1", before);
    fs::permissions(dir_ / "LOG1", fs::perms(0640));
    {
      DataFiles files(dir_);
      files.openRecords(1, "LOG1", 32);
      files.setFields(1, {32});
      files.holdChanges(1);
      putFilled(files, 1, 'x');
      putFilled(files, 4, 'y');
      files.getRecord(1, 1);
      EXPECT_EQ(files.buffer(1), recordOf('x')) << "a held record reads back as put";
      EXPECT_EQ(contents("LOG1"), before) << "nothing reaches the file before the commit";
      if (commit) files.commitChanges(1);
    }
    // Record 1 and the new record 4 change, record 2 stays, and record 3 fills the gap with zeros:
    // 128 bytes.
    const std::string expected = recordOf('x') + recordOf('b') + std::string(32, '\0') + recordOf('y');
    EXPECT_EQ(contents("LOG1"), commit ? expected : before);
    // The commit keeps the file's permission bits, and no LOG1.new is left behind either way.
    EXPECT_EQ(fs::status(dir_ / "LOG1").permissions(), fs::perms(0640));
    EXPECT_FALSE(fs::exists(dir_ / "LOG1.new"));
  }
}

// The file a link names is replaced; the link stays.
TEST_F(DataFilesTest, HeldChangesKeepALinkToTheLog) {
  write("career", recordOf('a'));
  // The link's target is relative, so it names career in the same folder.
  fs::create_symlink("career", dir_ / "LOG1");
  DataFiles files(dir_);
  files.openRecords(1, "LOG1", 32);
  files.setFields(1, {32});
  files.holdChanges(1);
  putFilled(files, 2, 'z');
  files.commitChanges(1);
  files.close(1);
  EXPECT_TRUE(fs::is_symlink(dir_ / "LOG1"));
  EXPECT_EQ(contents("career"), recordOf('a') + recordOf('z'));
}

// No room for a second copy: the changes go in place, in one write, when they fit the file's
// pages; a write that needs more room is "Disk full" and leaves the file as it was.
TEST_F(DataFilesTest, AFullDiskTakesChangesInPlaceOrRefusesThemWhole) {
  const testing::SmallDisk disk;
  if (!disk.mounted()) GTEST_SKIP() << "cannot mount a small disk here; the file size limit tests cover it";
  const std::string before = recordOf('a') + recordOf('b') + recordOf('c');
  std::ofstream(disk.path() / "LOG1", std::ios::binary) << before;
  disk.fill();
  DataFiles files(disk.path());
  files.openRecords(1, "LOG1", 32);
  files.setFields(1, {32});
  files.holdChanges(1);
  // Records 1 and 3 lie within the file's existing 96 bytes.
  putFilled(files, 1, 'x');
  putFilled(files, 3, 'z');
  files.commitChanges(1);
  const auto onDisk = [&] { return testing::readFileBytes(disk.path() / "LOG1"); };
  EXPECT_EQ(onDisk(), recordOf('x') + recordOf('b') + recordOf('z'));

  const std::string full = onDisk();
  files.holdChanges(1);
  // Record 2000 would take the file to 64000 bytes. Both the commit and a plain put are refused,
  // and the file stays byte for byte.
  putFilled(files, 2000, 'w');
  EXPECT_EQ(errorOf([&] { files.commitChanges(1); }), kDiskFull);
  EXPECT_EQ(errorOf([&] { putFilled(files, 2000, 'w'); }), kDiskFull);
  EXPECT_EQ(onDisk(), full);
  EXPECT_FALSE(fs::exists(disk.path() / "LOG1.new"));
}

// ---- Files the player may not write ----

// Permission bits refuse only a user who is not root, so these run in a child process as
// such a user. Each step that goes wrong ends the child with its own status.
class UnprivilegedFiles : public DataFilesTest {
 protected:
  void SetUp() override {
    DataFilesTest::SetUp();
    testing::letEveryoneRead(dir_);
  }
};

TEST_F(UnprivilegedFiles, AReadOnlyLogReadsAndRefusesWrites) {
  const std::string before = recordOf('a') + recordOf('b');
  write("LOG1", before);
  fs::permissions(dir_ / "LOG1", fs::perms(0444));
  const int status = testing::runUnprivileged([this] {
    DataFiles files(dir_);
    // A read-only log must still open, and its records must read.
    if (!errorOf([&] { files.openRecords(1, "LOG1", 32); }).empty()) return 1;
    files.setFields(1, {32});
    files.getRecord(1, 2);
    if (files.buffer(1) != recordOf('b')) return 2;
    ::testing::internal::CaptureStderr();
    const std::string error = errorOf([&] { putFilled(files, 1, 'x'); });
    const std::string said = ::testing::internal::GetCapturedStderr();
    // The write is refused as a device error, with the system's reason on stderr.
    if (error != kDeviceIoError) return 3;
    if (said.find("LOG1 in " + dir_.string() + ": Permission denied") == std::string::npos) return 4;
    files.holdChanges(1);
    // With changes held, the put is still refused at once rather than at a later commit.
    return errorOf([&] { putFilled(files, 1, 'x'); }) == kDeviceIoError ? 0 : 5;
  });
  EXPECT_EQ(status, 0);
  EXPECT_EQ(contents("LOG1"), before);
}

// In a write-protected folder a missing log reads as empty and is not made; a log that may
// be written still takes its changes, in place.
TEST_F(UnprivilegedFiles, AWriteProtectedFolderKeepsTheLogWorking) {
  // The folder takes no new file: a missing log still opens, reads zeros for any record, and
  // refuses a put.
  fs::permissions(dir_, fs::perms(0555));
  const int missing = testing::runUnprivileged([this] {
    DataFiles files(dir_);
    files.openRecords(1, "LOG1", 32);
    files.getRecord(1, 90);
    if (files.buffer(1) != std::string(32, '\0')) return 1;
    files.setFields(1, {32});
    return errorOf([&] { putFilled(files, 1, 'x'); }) == kDeviceIoError ? 0 : 2;
  });
  EXPECT_EQ(missing, 0);
  EXPECT_FALSE(fs::exists(dir_ / "LOG1"));

  // The folder is opened only to write LOG1 as the test user. The log is then made writable by all
  // and the folder locked again.
  fs::permissions(dir_, fs::perms(0755));
  write("LOG1", recordOf('a') + recordOf('b'));
  fs::permissions(dir_ / "LOG1", fs::perms(0666));
  fs::permissions(dir_, fs::perms(0555));
  const int writable = testing::runUnprivileged([this] {
    DataFiles files(dir_);
    files.openRecords(1, "LOG1", 32);
    files.setFields(1, {32});
    files.holdChanges(1);
    putFilled(files, 1, 'x');
    putFilled(files, 3, 'z');
    files.commitChanges(1);
    return 0;
  });
  // Write permission is given back first, so TearDown's remove_all can delete the folder's
  // entries.
  fs::permissions(dir_, fs::perms(0755));
  EXPECT_EQ(writable, 0);
  EXPECT_EQ(contents("LOG1"), recordOf('x') + recordOf('b') + recordOf('z'));
}

}  // namespace
}  // namespace subpatrol
