#pragma once
// The game's data files: mission text read item by item, and the captain's log kept as a
// file of fixed-length records. The game has at most three files open at once and names
// each by its slot number, 1-3. Every misuse of a slot is an illegal function call.
#include <array>
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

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
  // A missing file (or one that is not a plain file) is "File not found".
  void openText(int slot, const std::string& name);
  // One item each. Leading blanks and line ends are skipped; the comma or line end after
  // the item is consumed with it. Unquoted text loses its trailing blanks; quoted text
  // runs to the next double quote. An empty number item is a type mismatch.
  double readNumber(int slot);
  std::string readText(int slot);
  // The rest of the current line, without its line end.
  std::string readLine(int slot);
  // True when no byte is left (blank lines at the end still count as data).
  bool atEnd(int slot) const;

  // Record files, created when absent. A missing directory is "File not found", any other
  // failure to open "Device I/O Error". The record buffer starts as zero bytes.
  void openRecords(int slot, const std::string& name, int recordLength);
  // Lays consecutive fields of these widths over the record buffer, from its start.
  void setFields(int slot, const std::vector<int>& widths);
  // Reads record n (from 1); whatever lies beyond the end of the file reads as zero bytes.
  void getRecord(int slot, int n);
  // Writes the buffer as record n and flushes it to disk. On failure the file is put back
  // as it was and "Disk full" (no space, file too large) or "Device I/O Error" is thrown.
  void putRecord(int slot, int n);
  // The raw bytes of field `index` (from 1).
  std::string field(int slot, int index) const;
  // Stores text left-aligned, padded with blanks or cut to the field's width.
  void setField(int slot, int index, std::string_view text);
  std::string_view buffer(int slot) const;

  // Closing a slot that is not open does nothing.
  void close(int slot);

 private:
  // Owns a POSIX file descriptor.
  class Descriptor {
   public:
    explicit Descriptor(int fd) : fd_(fd) {}
    Descriptor(Descriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    Descriptor& operator=(Descriptor&& other) noexcept;
    ~Descriptor();
    int get() const { return fd_; }

   private:
    int fd_;
  };

  // Mission files are small: the whole file is read at open.
  struct TextFile {
    std::string data;
    std::size_t pos = 0;
  };
  struct Field {
    std::size_t offset;
    std::size_t width;
  };
  struct RecordFile {
    Descriptor fd;
    std::string buffer;
    std::vector<Field> fields;
  };
  using Slot = std::variant<std::monostate, TextFile, RecordFile>;

  Slot& slot(int n);
  const Slot& slot(int n) const;
  Slot& closedSlot(int n);
  TextFile& text(int n);
  const TextFile& text(int n) const;
  RecordFile& records(int n);
  const RecordFile& records(int n) const;
  static const Field& fieldOf(const RecordFile& file, int index);

  std::filesystem::path directory_;
  std::array<Slot, kSlotCount> slots_;
};

}  // namespace subpatrol
