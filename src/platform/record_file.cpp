#include "platform/record_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <thread>

#include "platform/file_problem.h"
#include "platform/game_error.h"

namespace subpatrol {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Another program holding the lock longer than this has hung; the game says so instead.
constexpr auto kLockPatience = 10s;
constexpr auto kLockRetry = 2ms;
// How often a file replaced while this program waited for its lock is opened again.
constexpr int kMostReopens = 100;

constexpr int kOpenFlags = O_CLOEXEC | O_NONBLOCK | O_NOCTTY;

bool isRefusal(int error) { return error == EACCES || error == EPERM || error == EROFS; }
bool isNoSpace(int error) { return error == ENOSPC || error == EFBIG || error == EDQUOT; }

[[noreturn]] void openFailed(const fs::path& path, int error) {
  const bool missing = error == ENOENT || error == ENOTDIR || error == EISDIR;
  fileErrorFromErrno(missing ? kFileNotFound : kDeviceIoError, path, error);
}

[[noreturn]] void writeFailed(const fs::path& path, int error) {
  fileErrorFromErrno(isNoSpace(error) ? kDiskFull : kDeviceIoError, path, error);
}

// The file a symbolic link names, so that replacing the file keeps the link.
fs::path followLink(const fs::path& path) {
  char* real = ::realpath(path.c_str(), nullptr);
  if (real == nullptr) return path;
  fs::path target(real);
  std::free(real);
  return target;
}

// Makes a directory entry (a new file, a rename) survive a crash.
int syncDirectory(const fs::path& file) {
  const fs::path folder = file.parent_path().empty() ? "." : file.parent_path();
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return errno;
  const int error = ::fsync(fd) == 0 ? 0 : errno;
  ::close(fd);
  return error;
}

// The file opened for update, created when absent, or for reading when writing is refused.
// None (with `refused` set) when it is absent and cannot be made.
FileDescriptor openOrCreate(const fs::path& path, int& refused) {
  for (;;) {
    const int fd = ::open(path.c_str(), O_RDWR | kOpenFlags);
    if (fd >= 0) return FileDescriptor(fd);
    if (errno == ENOENT) {
      const int made = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | kOpenFlags, 0644);
      if (made >= 0) {
        syncDirectory(path);
        return FileDescriptor(made);
      }
      if (errno == EEXIST) continue;  // made by another program meanwhile
      if (!isRefusal(errno)) openFailed(path, errno);
      refused = errno;
      return FileDescriptor();
    }
    if (!isRefusal(errno)) openFailed(path, errno);
    refused = errno;
    const int readOnly = ::open(path.c_str(), O_RDONLY | kOpenFlags);
    if (readOnly < 0) openFailed(path, errno);
    return FileDescriptor(readOnly);
  }
}

void requirePlainFile(int fd, const fs::path& path) {
  struct stat info {};
  if (::fstat(fd, &info) != 0) openFailed(path, errno);
  if (!S_ISREG(info.st_mode)) fileError(kFileNotFound, path, "not a plain file");
}

// Waits for the lock, a little at a time. A file system without locks goes on unlocked.
void lockFile(int fd, const fs::path& path, int operation) {
  const auto giveUp = std::chrono::steady_clock::now() + kLockPatience;
  for (;;) {
    if (::flock(fd, operation | LOCK_NB) == 0) return;
    if (errno == EINTR) continue;
    if (errno != EWOULDBLOCK) return;
    if (std::chrono::steady_clock::now() > giveUp) {
      fileError(kDeviceIoError, path, "locked by another program for too long");
    }
    std::this_thread::sleep_for(kLockRetry);
  }
}

// False when another program replaced or removed the file while this one waited for the lock.
bool stillNamed(int fd, const fs::path& path) {
  struct stat open {
  }, named{};
  if (::fstat(fd, &open) != 0 || ::stat(path.c_str(), &named) != 0) return false;
  return open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}

// Reads up to out.size() bytes at offset; returns how many there were before the end.
std::size_t readAt(int fd, char* out, std::size_t size, off_t offset, const fs::path& path) {
  std::size_t done = 0;
  while (done < size) {
    const ssize_t n = ::pread(fd, out + done, size - done, offset + static_cast<off_t>(done));
    if (n == 0) break;
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) fileErrorFromErrno(kDeviceIoError, path, errno);
    done += static_cast<std::size_t>(n);
  }
  return done;
}

// Returns 0 or the error that stopped the write.
int writeAt(int fd, std::string_view bytes, off_t offset) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n =
        ::pwrite(fd, bytes.data() + done, bytes.size() - done, offset + static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    if (n == 0) return EIO;
    done += static_cast<std::size_t>(n);
  }
  return 0;
}

int syncData(int fd) { return ::fdatasync(fd) == 0 ? 0 : errno; }
int syncAll(int fd) { return ::fsync(fd) == 0 ? 0 : errno; }

off_t fileSize(int fd, const fs::path& path) {
  struct stat info {};
  if (::fstat(fd, &info) != 0) fileErrorFromErrno(kDeviceIoError, path, errno);
  return info.st_size;
}

// Undoes a failed write: the old length and the old bytes. Best effort: the player sees the
// write error either way.
void restore(int fd, off_t oldSize, std::string_view oldBytes, off_t offset) {
  const bool truncated = ::ftruncate(fd, oldSize) == 0;
  const bool rewritten = writeAt(fd, oldBytes, offset) == 0;
  if (truncated && rewritten) syncData(fd);
}

fs::path copyPathOf(const fs::path& path) { return fs::path(path.string() + ".new"); }

}  // namespace

FileDescriptor& FileDescriptor::operator=(FileDescriptor&& other) noexcept {
  std::swap(fd_, other.fd_);
  return *this;
}

FileDescriptor::~FileDescriptor() {
  if (fd_ >= 0) ::close(fd_);
}

RecordFile::RecordFile(const fs::path& path, std::size_t recordLength)
    : path_(path), recordLength_(recordLength) {
  for (int attempt = 0; attempt < kMostReopens; ++attempt) {
    writeRefused_ = 0;
    fd_ = openOrCreate(path_, writeRefused_);
    if (fd_.get() < 0) return;
    requirePlainFile(fd_.get(), path_);
    lockFile(fd_.get(), path_, writeRefused_ == 0 ? LOCK_EX : LOCK_SH);
    if (stillNamed(fd_.get(), path_)) return;
  }
  fileError(kDeviceIoError, path_, "replaced again and again by another program");
}

off_t RecordFile::offsetOf(int n) const {
  return static_cast<off_t>(n - 1) * static_cast<off_t>(recordLength_);
}

void RecordFile::read(int n, std::string& out) const {
  if (held_) {
    if (const auto found = held_->find(n); found != held_->end()) {
      out = found->second;
      return;
    }
  }
  const std::size_t got = fd_.get() < 0 ? 0 : readAt(fd_.get(), out.data(), out.size(), offsetOf(n), path_);
  std::fill(out.begin() + static_cast<std::ptrdiff_t>(got), out.end(), '\0');
}

void RecordFile::refuseWrite() const { fileErrorFromErrno(kDeviceIoError, path_, writeRefused_); }

void RecordFile::write(int n, std::string_view bytes) {
  if (writeRefused_ != 0) refuseWrite();
  if (held_) {
    (*held_)[n] = std::string(bytes);
    return;
  }
  writeInPlace(offsetOf(n), bytes);
}

void RecordFile::writeInPlace(off_t offset, std::string_view bytes) {
  const int fd = fd_.get();
  const off_t oldSize = fileSize(fd, path_);
  std::string oldBytes(bytes.size(), '\0');
  oldBytes.resize(readAt(fd, oldBytes.data(), oldBytes.size(), offset, path_));
  int error = writeAt(fd, bytes, offset);
  if (error == 0) error = syncData(fd);
  if (error == 0) return;
  restore(fd, oldSize, oldBytes, offset);
  writeFailed(path_, error);
}

void RecordFile::holdChanges() { held_.emplace(); }

// A folder where no new file may be made (while the file itself may be written), or a disk
// with no room for a second copy, gets the changes in place in a single write: whole against
// a crash of the program, though not against a power cut in the middle of it.
// The changes are let go whether they land or not.
void RecordFile::commitChanges() {
  if (!held_) return;
  const Records changes = std::move(*held_);
  held_.reset();
  if (!changes.empty() && !replaceWithCopy(changes)) writeInPlace(changes);
}

// The copy is locked before it takes the file's name, so the lock is never let go.
bool RecordFile::replaceWithCopy(const Records& changes) {
  const fs::path target = followLink(path_);
  const fs::path copyPath = copyPathOf(target);
  ::unlink(copyPath.c_str());  // a copy left by a crash
  FileDescriptor copy(::open(copyPath.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
  if (copy.get() < 0) {
    if (isRefusal(errno) || isNoSpace(errno)) return false;
    writeFailed(copyPath, errno);
  }
  ::flock(copy.get(), LOCK_EX | LOCK_NB);
  int error = 0;
  try {
    error = copyInto(copy.get(), changes);
  } catch (const GameError&) {
    ::unlink(copyPath.c_str());
    throw;
  }
  if (error == 0 && ::rename(copyPath.c_str(), target.c_str()) != 0) error = errno;
  if (error != 0) {
    ::unlink(copyPath.c_str());
    if (isNoSpace(error)) return false;
    writeFailed(path_, error);
  }
  fd_ = std::move(copy);
  if (const int synced = syncDirectory(target); synced != 0) writeFailed(path_, synced);
  return true;
}

// The whole file with the held records laid over it, synced, with the file's permissions.
// Returns 0 or the error that stopped it.
int RecordFile::copyInto(int target, const Records& changes) const {
  std::string chunk(1 << 16, '\0');
  for (off_t at = 0;;) {
    const std::size_t got = readAt(fd_.get(), chunk.data(), chunk.size(), at, path_);
    if (got == 0) break;
    if (const int error = writeAt(target, std::string_view(chunk).substr(0, got), at)) return error;
    at += static_cast<off_t>(got);
  }
  for (const auto& [n, bytes] : changes) {
    if (const int error = writeAt(target, bytes, offsetOf(n))) return error;
  }
  struct stat info {};
  if (::fstat(fd_.get(), &info) == 0) ::fchmod(target, info.st_mode & 07777);
  return syncAll(target);
}

// The held records from the first to the last, with whatever lies between them, as one write.
void RecordFile::writeInPlace(const Records& changes) {
  const int first = changes.begin()->first;
  const int last = changes.rbegin()->first;
  std::string span(static_cast<std::size_t>(last - first + 1) * recordLength_, '\0');
  readAt(fd_.get(), span.data(), span.size(), offsetOf(first), path_);
  for (const auto& [n, bytes] : changes) {
    span.replace(static_cast<std::size_t>(n - first) * recordLength_, recordLength_, bytes);
  }
  writeInPlace(offsetOf(first), span);
}

}  // namespace subpatrol
