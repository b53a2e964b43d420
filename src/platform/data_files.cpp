#include "platform/data_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <type_traits>
#include <variant>

#include "platform/game_error.h"

namespace subpatrol {
namespace {

// ---- Text items ----

bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isLineEnd(char c) { return c == '\r' || c == '\n'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

void skipBlanks(std::string_view data, std::size_t& pos) {
  while (pos < data.size() && isBlank(data[pos])) ++pos;
}

// CR LF, LF or a lone CR.
void skipLineEnd(std::string_view data, std::size_t& pos) {
  if (pos < data.size() && data[pos] == '\r') ++pos;
  if (pos < data.size() && data[pos] == '\n') ++pos;
}

// The comma or line end after an item belongs to it, blanks before it included, so that
// the last item of a file leaves nothing behind.
void skipSeparator(std::string_view data, std::size_t& pos) {
  skipBlanks(data, pos);
  if (pos < data.size() && data[pos] == ',') {
    ++pos;
  } else {
    skipLineEnd(data, pos);
  }
}

void seekItem(std::string_view data, std::size_t& pos) {
  while (pos < data.size() && (isBlank(data[pos]) || isLineEnd(data[pos]))) ++pos;
  if (pos == data.size()) throw GameError(kInputPastEnd);
}

template <typename IsEnd>
std::string_view takeUntil(std::string_view data, std::size_t& pos, IsEnd isEnd) {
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

// Numbers too large or too small for a double are junk as well.
double parseNumber(std::string_view token) {
  if (!isDecimalNumber(token)) throw GameError(kTypeMismatch);
  if (token.front() == '+') token.remove_prefix(1);
  double value = 0;
  const char* last = token.data() + token.size();
  const auto [end, error] = std::from_chars(token.data(), last, value);
  if (error != std::errc{} || end != last) throw GameError(kTypeMismatch);
  return value;
}

// An unclosed quote runs to the end of the file.
std::string takeQuoted(std::string_view data, std::size_t& pos) {
  ++pos;
  const std::string_view text = takeUntil(data, pos, [](char c) { return c == '"'; });
  if (pos < data.size()) ++pos;
  return std::string(text);
}

std::string takeBare(std::string_view data, std::size_t& pos) {
  std::string_view text =
      takeUntil(data, pos, [](char c) { return c == ',' || isLineEnd(c); });
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  return std::string(text);
}

// ---- POSIX files ----

[[noreturn]] void throwOpenError(int error) {
  throw GameError(error == ENOENT || error == ENOTDIR ? kFileNotFound : kDeviceIoError);
}

bool isPlainFile(int fd) {
  struct stat info {};
  return ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
}

bool readAll(int fd, std::string& data) {
  char chunk[4096];
  for (;;) {
    const ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n == 0) return true;
    if (n < 0 && errno != EINTR) return false;
    if (n > 0) data.append(chunk, static_cast<std::size_t>(n));
  }
}

// A directory, device or pipe in place of a mission file counts as missing: reading one
// could fail or never end.
std::string readWholeFile(const std::filesystem::path& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) throwOpenError(errno);
  std::string data;
  const bool plain = isPlainFile(fd);
  const bool complete = plain && readAll(fd, data);
  ::close(fd);
  if (!plain) throw GameError(kFileNotFound);
  if (!complete) throw GameError(kDeviceIoError);
  return data;
}

// Makes the directory entry of a new file survive a crash. Best effort: the file works
// either way.
void syncDirectory(const std::filesystem::path& directory) {
  const int fd = ::open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

int openForUpdate(const std::filesystem::path& path) {
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd >= 0) {
    syncDirectory(path.parent_path());
    return fd;
  }
  if (errno == EEXIST) fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
  if (fd < 0) throwOpenError(errno);
  return fd;
}

off_t fileSize(int fd) {
  struct stat info {};
  if (::fstat(fd, &info) != 0) throw GameError(kDeviceIoError);
  return info.st_size;
}

// Reads up to out.size() bytes at offset; returns how many there were before the end.
std::size_t readAt(int fd, std::string& out, off_t offset) {
  std::size_t done = 0;
  while (done < out.size()) {
    const ssize_t n = ::pread(fd, out.data() + done, out.size() - done,
                              offset + static_cast<off_t>(done));
    if (n == 0) break;
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throw GameError(kDeviceIoError);
    done += static_cast<std::size_t>(n);
  }
  return done;
}

// Returns 0 or the error that stopped the write.
int writeAt(int fd, std::string_view bytes, off_t offset) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::pwrite(fd, bytes.data() + done, bytes.size() - done,
                               offset + static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    if (n == 0) return EIO;
    done += static_cast<std::size_t>(n);
  }
  return 0;
}

int syncData(int fd) { return ::fdatasync(fd) == 0 ? 0 : errno; }

// The bytes of the file that a write of `length` bytes at offset would replace.
std::string bytesUnder(int fd, off_t offset, std::size_t length) {
  std::string old(length, '\0');
  old.resize(readAt(fd, old, offset));
  return old;
}

// Undoes a failed write: the old length and the old bytes. Best effort: the player
// sees the write error either way.
void restore(int fd, off_t oldSize, std::string_view oldBytes, off_t offset) {
  const bool truncated = ::ftruncate(fd, oldSize) == 0;
  const bool rewritten = writeAt(fd, oldBytes, offset) == 0;
  if (truncated && rewritten) syncData(fd);
}

[[noreturn]] void throwWriteError(int error) {
  throw GameError(error == ENOSPC || error == EFBIG ? kDiskFull : kDeviceIoError);
}

off_t recordOffset(std::size_t recordLength, int n) {
  if (n < 1 || n > DataFiles::kMaxRecordNumber) illegalFunctionCall();
  return static_cast<off_t>(n - 1) * static_cast<off_t>(recordLength);
}

template <typename File, typename Slot>
File& openAs(Slot& slot) {
  File* file = std::get_if<std::remove_const_t<File>>(&slot);
  if (file == nullptr) illegalFunctionCall();
  return *file;
}

}  // namespace

std::string packInt(int n) {
  if (n < -32768 || n > 32767) illegalFunctionCall();
  const auto bits = static_cast<unsigned>(n);
  return {static_cast<char>(bits & 0xFFu), static_cast<char>((bits >> 8) & 0xFFu)};
}

int unpackInt(std::string_view twoBytes) {
  if (twoBytes.size() < 2) illegalFunctionCall();
  const int low = static_cast<unsigned char>(twoBytes[0]);
  const int high = static_cast<unsigned char>(twoBytes[1]);
  const int value = low | (high << 8);
  return value > 32767 ? value - 65536 : value;
}

DataFiles::Descriptor& DataFiles::Descriptor::operator=(Descriptor&& other) noexcept {
  std::swap(fd_, other.fd_);
  return *this;
}

DataFiles::Descriptor::~Descriptor() {
  if (fd_ >= 0) ::close(fd_);
}

DataFiles::DataFiles(std::filesystem::path directory) : directory_(std::move(directory)) {}

DataFiles::Slot& DataFiles::slot(int n) {
  if (n < 1 || n > kSlotCount) illegalFunctionCall();
  return slots_[static_cast<std::size_t>(n - 1)];
}

const DataFiles::Slot& DataFiles::slot(int n) const {
  if (n < 1 || n > kSlotCount) illegalFunctionCall();
  return slots_[static_cast<std::size_t>(n - 1)];
}

DataFiles::Slot& DataFiles::closedSlot(int n) {
  Slot& s = slot(n);
  if (!std::holds_alternative<std::monostate>(s)) illegalFunctionCall();
  return s;
}

DataFiles::TextFile& DataFiles::text(int n) { return openAs<TextFile>(slot(n)); }
const DataFiles::TextFile& DataFiles::text(int n) const {
  return openAs<const TextFile>(slot(n));
}
DataFiles::RecordFile& DataFiles::records(int n) { return openAs<RecordFile>(slot(n)); }
const DataFiles::RecordFile& DataFiles::records(int n) const {
  return openAs<const RecordFile>(slot(n));
}

void DataFiles::close(int n) { slot(n) = std::monostate{}; }

// ---- Text files ----

void DataFiles::openText(int n, const std::string& name) {
  Slot& s = closedSlot(n);
  s = TextFile{readWholeFile(directory_ / name)};
}

double DataFiles::readNumber(int n) {
  TextFile& file = text(n);
  seekItem(file.data, file.pos);
  const std::string_view token = takeUntil(
      file.data, file.pos, [](char c) { return c == ',' || isBlank(c) || isLineEnd(c); });
  const double value = parseNumber(token);
  skipSeparator(file.data, file.pos);
  return value;
}

std::string DataFiles::readText(int n) {
  TextFile& file = text(n);
  seekItem(file.data, file.pos);
  std::string item = file.data[file.pos] == '"' ? takeQuoted(file.data, file.pos)
                                                : takeBare(file.data, file.pos);
  skipSeparator(file.data, file.pos);
  return item;
}

std::string DataFiles::readLine(int n) {
  TextFile& file = text(n);
  if (file.pos == file.data.size()) throw GameError(kInputPastEnd);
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
  if (recordLength < 1 || recordLength > kMaxRecordLength) illegalFunctionCall();
  Descriptor fd(openForUpdate(directory_ / name));
  s = RecordFile{std::move(fd), std::string(static_cast<std::size_t>(recordLength), '\0'), {}};
}

void DataFiles::setFields(int n, const std::vector<int>& widths) {
  RecordFile& file = records(n);
  std::vector<Field> fields;
  std::size_t offset = 0;
  for (const int width : widths) {
    if (width < 1 || static_cast<std::size_t>(width) > file.buffer.size() - offset) {
      illegalFunctionCall();
    }
    fields.push_back({offset, static_cast<std::size_t>(width)});
    offset += static_cast<std::size_t>(width);
  }
  file.fields = std::move(fields);
}

void DataFiles::getRecord(int n, int number) {
  RecordFile& file = records(n);
  const off_t offset = recordOffset(file.buffer.size(), number);
  const std::size_t got = readAt(file.fd.get(), file.buffer, offset);
  std::fill(file.buffer.begin() + static_cast<std::ptrdiff_t>(got), file.buffer.end(), '\0');
}

void DataFiles::putRecord(int n, int number) {
  RecordFile& file = records(n);
  const off_t offset = recordOffset(file.buffer.size(), number);
  const int fd = file.fd.get();
  const off_t oldSize = fileSize(fd);
  const std::string oldBytes = bytesUnder(fd, offset, file.buffer.size());
  int error = writeAt(fd, file.buffer, offset);
  if (error == 0) error = syncData(fd);
  if (error == 0) return;
  restore(fd, oldSize, oldBytes, offset);
  throwWriteError(error);
}

const DataFiles::Field& DataFiles::fieldOf(const RecordFile& file, int index) {
  if (index < 1 || static_cast<std::size_t>(index) > file.fields.size()) illegalFunctionCall();
  return file.fields[static_cast<std::size_t>(index - 1)];
}

std::string DataFiles::field(int n, int index) const {
  const RecordFile& file = records(n);
  const Field& f = fieldOf(file, index);
  return file.buffer.substr(f.offset, f.width);
}

void DataFiles::setField(int n, int index, std::string_view text) {
  RecordFile& file = records(n);
  const Field& f = fieldOf(file, index);
  std::string padded(text.substr(0, f.width));
  padded.resize(f.width, ' ');
  file.buffer.replace(f.offset, f.width, padded);
}

std::string_view DataFiles::buffer(int n) const { return records(n).buffer; }

}  // namespace subpatrol
