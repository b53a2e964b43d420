/*
 * Backs DataFiles with three numbered slots. Each slot is empty, holds a whole text file in memory
 * with a read position, or holds a record file with a one-record buffer and a field layout. Each
 * text read runs seekItem, a take helper and then skipSeparator, so every item consumes the comma
 * or line end after it. Record data always passes through the slot's buffer: getRecord fills it,
 * field and setField work on it through the layout from setFields, and putRecord writes it out.
 * Opening needs a closed slot; every other call needs the slot to hold the right kind of file,
 * otherwise it is an illegal function call.
 */
#include "platform/data_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <optional>
#include <type_traits>
#include <variant>

#include "platform/file_problem.h"
#include "platform/game_error.h"

namespace subpatrol {
namespace {

// ---- Text items ----

constexpr const char* kEndsTooSoon = "ends before the game has read all it needs";

bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isLineEnd(char c) { return c == '\r' || c == '\n'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

void skipBlanks(std::string_view data, std::size_t& pos) {
  while (pos < data.size() && isBlank(data[pos])) ++pos;
}

// CR LF, LF or a lone CR.
void skipLineEnd(std::string_view data, std::size_t& pos) {
  // Only one line end is taken, so a blank line after an item is left for the next seekItem or
  // readLine.
  if (pos < data.size() && data[pos] == '\r') ++pos;
  if (pos < data.size() && data[pos] == '\n') ++pos;
}

// The comma or line end after an item belongs to it, blanks before it included, so that
// the last item of a file leaves nothing behind.
void skipSeparator(std::string_view data, std::size_t& pos) {
  // For "12  ,x", the blanks and the comma are consumed, leaving pos on 'x'. For "12 34", nothing
  // but the blank is taken, so the next item starts at '3'.
  skipBlanks(data, pos);
  if (pos < data.size() && data[pos] == ',') {
    ++pos;
  } else {
    skipLineEnd(data, pos);
  }
}

void skipBlanksAndLineEnds(std::string_view data, std::size_t& pos) {
  while (pos < data.size() && (isBlank(data[pos]) || isLineEnd(data[pos]))) ++pos;
}

template <typename IsEnd>
std::string_view takeUntil(std::string_view data, std::size_t& pos, IsEnd isEnd) {
  // The returned view points into data. pos is left on the ending character, which is not
  // consumed, or at the end.
  const std::size_t start = pos;
  while (pos < data.size() && !isEnd(data[pos])) ++pos;
  return data.substr(start, pos - start);
}

std::size_t skipDigits(std::string_view s, std::size_t i) {
  while (i < s.size() && isDigit(s[i])) ++i;
  return i;
}

std::size_t skipSign(std::string_view s, std::size_t i) {
  return i < s.size() && (s[i] == '+' || s[i] == '-') ? i + 1 : i;
}

// Sign, digits, fraction and exponent, and nothing else: no "inf", no hex.
bool isDecimalNumber(std::string_view s) {
  // "-.5e+3" is accepted: a sign, no integer digits, one fraction digit, then an exponent with a
  // sign and a digit. ".", "1e" and "" are rejected. A zero digit count also means an accepted
  // token is never empty, which parseNumber relies on before calling front().
  std::size_t i = skipSign(s, 0);
  std::size_t end = skipDigits(s, i);
  std::size_t digits = end - i;
  if (end < s.size() && s[end] == '.') {
    i = end + 1;
    end = skipDigits(s, i);
    digits += end - i;
  }
  if (digits == 0) return false;
  if (end < s.size() && (s[end] == 'E' || s[end] == 'e')) {
    i = skipSign(s, end + 1);
    end = skipDigits(s, i);
    if (end == i) return false;
  }
  return end == s.size();
}

// Nothing for junk. Numbers too large or too small for a double are junk as well.
std::optional<double> parseNumber(std::string_view token) {
  if (!isDecimalNumber(token)) return std::nullopt;
  // std::from_chars does not accept a leading '+', so it is removed once the token has been
  // checked.
  if (token.front() == '+') token.remove_prefix(1);
  double value = 0;
  const char* last = token.data() + token.size();
  const auto [end, error] = std::from_chars(token.data(), last, value);
  // An out-of-range value such as "1e999" makes from_chars report result_out_of_range, which gives
  // nothing.
  if (error != std::errc{} || end != last) return std::nullopt;
  return value;
}

// An unclosed quote runs to the end of the file.
std::string takeQuoted(std::string_view data, std::size_t& pos) {
  // The opening quote is skipped; a closing quote is consumed if one exists. There is no escape
  // for a quote inside the text. In "\"ab\"cd,", the item is "ab", and the next item starts at
  // "cd", because skipSeparator finds neither a comma nor a line end.
  ++pos;
  const std::string_view text = takeUntil(data, pos, [](char c) { return c == '"'; });
  if (pos < data.size()) ++pos;
  return std::string(text);
}

std::string takeBare(std::string_view data, std::size_t& pos) {
  // seekItem has already skipped leading blanks. An item that starts at a comma reads as an empty
  // string.
  std::string_view text = takeUntil(data, pos, [](char c) { return c == ',' || isLineEnd(c); });
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  return std::string(text);
}

// ---- Text files on disk ----

bool readAll(int fd, std::string& data) {
  char chunk[4096];
  for (;;) {
    const ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n == 0) return true;
    // A read interrupted by a signal is retried; any other failure leaves errno for the caller to
    // report.
    if (n < 0 && errno != EINTR) return false;
    if (n > 0) data.append(chunk, static_cast<std::size_t>(n));
  }
}

// A folder, device or pipe in place of a mission file counts as missing: reading one could
// fail or never end, so it is opened without waiting and never read. A file too large to be
// a mission file is refused before it fills the memory.
std::string readWholeFile(const std::filesystem::path& path) {
  // O_NONBLOCK keeps the open from waiting on a pipe with no writer, and O_NOCTTY keeps a terminal
  // from becoming the controlling terminal. Only ENOENT and ENOTDIR count as "File not found".
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    const int error = errno;
    fileErrorFromErrno(error == ENOENT || error == ENOTDIR ? kFileNotFound : kDeviceIoError, path, error);
  }
  const FileDescriptor owner(fd);
  struct stat info {};
  if (::fstat(fd, &info) != 0) fileErrorFromErrno(kDeviceIoError, path, errno);
  if (!S_ISREG(info.st_mode)) fileError(kFileNotFound, path, "not a plain file");
  // The size from fstat is checked before any byte is read, so an oversized file is never loaded.
  if (static_cast<std::uintmax_t>(info.st_size) > DataFiles::kMaxTextBytes) {
    fileError(kDeviceIoError, path, "too large for a scenario file");
  }
  std::string data;
  if (!readAll(fd, data)) fileErrorFromErrno(kDeviceIoError, path, errno);
  if (data.size() > DataFiles::kMaxTextBytes) {
    fileError(kDeviceIoError, path, "too large for a scenario file");  // it grew while read
  }
  return data;
}

void checkRecordNumber(int n) {
  // Valid record numbers are 1 to 16,777,215.
  if (n < 1 || n > DataFiles::kMaxRecordNumber) illegalFunctionCall();
}

template <typename File, typename Slot>
File& openAs(Slot& slot) {
  // The const overloads pass const TextFile or const RecordSlot, but the variant's alternatives
  // are non-const. remove_const_t lets get_if match, and on a const Slot it still returns a const
  // pointer.
  File* file = std::get_if<std::remove_const_t<File>>(&slot);
  if (file == nullptr) illegalFunctionCall();
  return *file;
}

}  // namespace

std::string packInt(int n) {
  if (n < -32768 || n > 32767) illegalFunctionCall();
  const auto bits = static_cast<unsigned>(n);
  // -2 becomes bits 0xFFFFFFFE and stores as bytes FE FF; 300 stores as 2C 01.
  return {static_cast<char>(bits & 0xFFu), static_cast<char>((bits >> 8) & 0xFFu)};
}

int unpackInt(std::string_view twoBytes) {
  if (twoBytes.size() < 2) illegalFunctionCall();
  const int low = static_cast<unsigned char>(twoBytes[0]);
  const int high = static_cast<unsigned char>(twoBytes[1]);
  const int value = low | (high << 8);
  // Only the first two bytes are used. FE FF gives 65534, which is above 32767, so it comes back
  // as -2.
  return value > 32767 ? value - 65536 : value;
}

DataFiles::DataFiles(std::filesystem::path directory) : directory_(std::move(directory)) {}

DataFiles::Slot& DataFiles::slot(int n) {
  // Slot numbers 1-3 map to array indices 0-2.
  if (n < 1 || n > kSlotCount) illegalFunctionCall();
  return slots_[static_cast<std::size_t>(n - 1)];
}

const DataFiles::Slot& DataFiles::slot(int n) const {
  if (n < 1 || n > kSlotCount) illegalFunctionCall();
  return slots_[static_cast<std::size_t>(n - 1)];
}

DataFiles::Slot& DataFiles::closedSlot(int n) {
  Slot& s = slot(n);
  // Opening an occupied slot is illegal, so a slot must be closed before it is reused.
  if (!std::holds_alternative<std::monostate>(s)) illegalFunctionCall();
  return s;
}

DataFiles::TextFile& DataFiles::text(int n) { return openAs<TextFile>(slot(n)); }
const DataFiles::TextFile& DataFiles::text(int n) const { return openAs<const TextFile>(slot(n)); }
DataFiles::RecordSlot& DataFiles::records(int n) { return openAs<RecordSlot>(slot(n)); }
const DataFiles::RecordSlot& DataFiles::records(int n) const { return openAs<const RecordSlot>(slot(n)); }

// Assigning monostate destroys whatever file state the slot held.
void DataFiles::close(int n) { slot(n) = std::monostate{}; }

// ---- Text files ----

void DataFiles::openText(int n, const std::string& name) {
  Slot& s = closedSlot(n);
  const std::filesystem::path path = directory_ / name;
  // The whole file is read before the assignment, so a failed read leaves the slot closed.
  s = TextFile{path, readWholeFile(path)};
}

double DataFiles::readNumber(int n) {
  TextFile& file = text(n);
  seekItem(file);
  // The start is kept so a bad item can be reported by its 1-based byte position.
  const std::size_t start = file.pos;
  // Unlike text, a number also stops at a blank. In "12 34", the first read gives 12 and the next
  // gives 34. A lone "," gives an empty token, which is a type mismatch.
  const std::string_view token =
      takeUntil(file.data, file.pos, [](char c) { return c == ',' || isBlank(c) || isLineEnd(c); });
  const std::optional<double> value = parseNumber(token);
  if (!value) fileError(kTypeMismatch, file.path, "no number at byte " + std::to_string(start + 1));
  skipSeparator(file.data, file.pos);
  return *value;
}

std::string DataFiles::readText(int n) {
  TextFile& file = text(n);
  seekItem(file);
  std::string item =
      file.data[file.pos] == '"' ? takeQuoted(file.data, file.pos) : takeBare(file.data, file.pos);
  skipSeparator(file.data, file.pos);
  return item;
}

void DataFiles::seekItem(TextFile& file) {
  skipBlanksAndLineEnds(file.data, file.pos);
  if (file.pos == file.data.size()) fileError(kInputPastEnd, file.path, kEndsTooSoon);
}

std::string DataFiles::readLine(int n) {
  TextFile& file = text(n);
  // readLine does not skip to the next item. After readNumber reads "5" from "5,abc\n", readLine
  // returns "abc". Only LF ends a line here, so a lone CR stays inside the line.
  if (file.pos == file.data.size()) fileError(kInputPastEnd, file.path, kEndsTooSoon);
  std::string_view line = takeUntil(file.data, file.pos, [](char c) { return c == '\n'; });
  if (file.pos < file.data.size()) ++file.pos;
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return std::string(line);
}

bool DataFiles::atEnd(int n) const {
  const TextFile& file = text(n);
  return file.pos == file.data.size();
}

// ---- Record files ----

void DataFiles::openRecords(int n, const std::string& name, int recordLength) {
  Slot& s = closedSlot(n);
  // Record lengths run from 1 to 32767. The buffer starts as that many zero bytes, and no fields
  // exist until setFields is called.
  if (recordLength < 1 || recordLength > kMaxRecordLength) illegalFunctionCall();
  const auto length = static_cast<std::size_t>(recordLength);
  s = RecordSlot{RecordFile(directory_ / name, length), std::string(length, '\0'), {}};
}

void DataFiles::setFields(int n, const std::vector<int>& widths) {
  RecordSlot& file = records(n);
  std::vector<Field> fields;
  std::size_t offset = 0;
  for (const int width : widths) {
    // The test compares the width with the space left, so the arithmetic cannot overflow. With a
    // length of 10, widths {4,6} fit and {4,7} do not. The layout is built apart and replaced only
    // when every width fits; an empty list clears it.
    if (width < 1 || static_cast<std::size_t>(width) > file.buffer.size() - offset) {
      illegalFunctionCall();
    }
    fields.push_back({offset, static_cast<std::size_t>(width)});
    offset += static_cast<std::size_t>(width);
  }
  file.fields = std::move(fields);
}

void DataFiles::getRecord(int n, int number) {
  // The record number is checked before the slot's kind.
  checkRecordNumber(number);
  RecordSlot& slot = records(n);
  slot.file.read(number, slot.buffer);
}

void DataFiles::putRecord(int n, int number) {
  checkRecordNumber(number);
  RecordSlot& slot = records(n);
  slot.file.write(number, slot.buffer);
}

void DataFiles::holdChanges(int n) { records(n).file.holdChanges(); }
void DataFiles::commitChanges(int n) { records(n).file.commitChanges(); }

const DataFiles::Field& DataFiles::fieldOf(const RecordSlot& file, int index) {
  if (index < 1 || static_cast<std::size_t>(index) > file.fields.size()) illegalFunctionCall();
  return file.fields[static_cast<std::size_t>(index - 1)];
}

std::string DataFiles::field(int n, int index) const {
  const RecordSlot& file = records(n);
  const Field& f = fieldOf(file, index);
  // The bytes are returned raw, including padding or zero bytes.
  return file.buffer.substr(f.offset, f.width);
}

void DataFiles::setField(int n, int index, std::string_view text) {
  RecordSlot& file = records(n);
  const Field& f = fieldOf(file, index);
  // With a width of 5, "ab" is stored as "ab   " and "abcdefg" as "abcde". The buffer's length
  // never changes, so the other fields keep their offsets.
  std::string padded(text.substr(0, f.width));
  padded.resize(f.width, ' ');
  file.buffer.replace(f.offset, f.width, padded);
}

// The view points into the slot's buffer, so it is valid only until that slot is next changed or
// closed.
std::string_view DataFiles::buffer(int n) const { return records(n).buffer; }

}  // namespace subpatrol
