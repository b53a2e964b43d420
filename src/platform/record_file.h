#pragma once
// A file of fixed-length records on disk: how the captain's log is kept.
//  - Opened for update and created when absent. Where the file or its folder may not be
//    written, it is opened for reading only (a missing file then reads as empty): it can be
//    read, and every write is refused.
//  - Anything but a plain file in its place (a folder, a pipe, a device) counts as missing;
//    nothing here ever waits on one.
//  - Locked with an advisory lock while open, so that two programs sharing one file take turns
//    and lose no update.
//  - One record is written in place and synced before the write returns. A log record (32
//    bytes at a multiple of 32) never straddles a page or a disk sector, so a crash leaves
//    it old or new, never torn.
//  - Several records are changed as one by holding the changes and committing them: a new copy
//    of the file is written, synced and renamed over the old one, so a crash leaves all of
//    them or none. Where no copy can be made (a write-protected folder, a full disk) they go
//    in place in one write instead.
#include <cstddef>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace subpatrol {

// Owns a POSIX file descriptor; -1 for none.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd = -1) : fd_(fd) {}
  FileDescriptor(FileDescriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  FileDescriptor& operator=(FileDescriptor&& other) noexcept;
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  ~FileDescriptor();
  int get() const { return fd_; }

 private:
  int fd_;
};

class RecordFile {
 public:
  // Opens and locks the file; throws the game's file errors ("File not found" for a missing
  // folder or something that is not a plain file, "Device I/O Error" for the rest).
  RecordFile(const std::filesystem::path& path, std::size_t recordLength);

  // Record n (from 1) into `out`, which holds one record; bytes beyond the end read as zeros.
  void read(int n, std::string& out) const;
  // Writes one record of `bytes`. On failure the file is put back as it was and "Disk full"
  // (no space, file too large) or "Device I/O Error" is thrown, the cause named on stderr.
  void write(int n, std::string_view bytes);

  // From here on writes are held back until commitChanges puts them all in place at once.
  void holdChanges();
  void commitChanges();

 private:
  off_t offsetOf(int n) const;
  void writeInPlace(off_t offset, std::string_view bytes);
  using Records = std::map<int, std::string>;
  bool replaceWithCopy(const Records& changes);
  int copyInto(int target, const Records& changes) const;
  void writeInPlace(const Records& changes);
  [[noreturn]] void refuseWrite() const;

  std::filesystem::path path_;  // as the game names it; a link is followed when the file is replaced
  std::size_t recordLength_;
  FileDescriptor fd_;     // none: absent and cannot be made; reads as an empty file
  int writeRefused_ = 0;  // why the file is open for reading only (an errno value)
  std::optional<Records> held_;
};

}  // namespace subpatrol
