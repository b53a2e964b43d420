#pragma once
// The game's data files: mission text read item by item, and the captain's log kept as a
// file of fixed-length records. The game has at most three files open at once and names
// each by its slot number, 1-3. Every misuse of a slot is an illegal function call.
#include <array>
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/record_file.h"

namespace subpatrol {

// A 16-bit signed number as two bytes, low byte first: how the log stores its counts.
// Values outside -32768..32767 cannot be stored (illegal function call).
std::string packInt(int n);
// The first two bytes as a signed number; fewer than two is an illegal function call.
int unpackInt(std::string_view twoBytes);

class DataFiles {
 public:
  static constexpr int kSlotCount = 3;
  static constexpr int kMaxRecordLength = 32767;
  static constexpr int kMaxRecordNumber = 16'777'215;

  // File names are joined to `directory` as given.
  explicit DataFiles(std::filesystem::path directory);

  // Text files. Lines end with CR LF or LF; a last line without one still counts.
  // A missing file (or one that is not a plain file) is "File not found"; one larger than
  // kMaxTextBytes, or one that cannot be read, "Device I/O Error". The file and the cause
  // are named on stderr.
  static constexpr std::size_t kMaxTextBytes = 1 << 20;
  void openText(int slot, const std::string& name);
  // One item each. Leading blanks and line ends are skipped; the comma or line end after
  // the item is consumed with it. Unquoted text loses its trailing blanks; quoted text
  // runs to the next double quote. An empty number item is a type mismatch. Reading past
  // the end is "Input past end"; either error names the file on stderr.
  double readNumber(int slot);
  std::string readText(int slot);
  // The rest of the current line, without its line end.
  std::string readLine(int slot);
  // True when no byte is left (blank lines at the end still count as data).
  bool atEnd(int slot) const;

  // Record files, created when absent, locked while open (see platform/record_file.h). A
  // missing directory or anything but a plain file is "File not found", any other failure to
  // open "Device I/O Error". A file that may only be read opens, and refuses every write.
  // The record buffer starts as zero bytes.
  void openRecords(int slot, const std::string& name, int recordLength);
  // Lays consecutive fields of these widths over the record buffer, from its start.
  void setFields(int slot, const std::vector<int>& widths);
  // Reads record n (from 1); whatever lies beyond the end of the file reads as zero bytes.
  void getRecord(int slot, int n);
  // Writes the buffer as record n and flushes it to disk. On failure the file is put back
  // as it was and "Disk full" (no space, file too large) or "Device I/O Error" is thrown.
  void putRecord(int slot, int n);
  // Between these two, the records put are changed as one: a crash leaves all or none.
  void holdChanges(int slot);
  void commitChanges(int slot);
  // The raw bytes of field `index` (from 1).
  std::string field(int slot, int index) const;
  // Stores text left-aligned, padded with blanks or cut to the field's width.
  void setField(int slot, int index, std::string_view text);
  std::string_view buffer(int slot) const;

  // Closing a slot that is not open does nothing.
  void close(int slot);

 private:
  // Mission files are small: the whole file is read at open.
  struct TextFile {
    std::filesystem::path path;  // to name the file when it ends too soon or holds junk
    std::string data;
    std::size_t pos = 0;
  };
  struct Field {
    std::size_t offset;
    std::size_t width;
  };
  struct RecordSlot {
    RecordFile file;
    std::string buffer;
    std::vector<Field> fields;
  };
  using Slot = std::variant<std::monostate, TextFile, RecordSlot>;

  // Past blanks and line ends to the next item; "Input past end" when there is none.
  static void seekItem(TextFile& file);
  Slot& slot(int n);
  const Slot& slot(int n) const;
  Slot& closedSlot(int n);
  TextFile& text(int n);
  const TextFile& text(int n) const;
  RecordSlot& records(int n);
  const RecordSlot& records(int n) const;
  static const Field& fieldOf(const RecordSlot& file, int index);

  std::filesystem::path directory_;
  std::array<Slot, kSlotCount> slots_;
};

}  // namespace subpatrol
