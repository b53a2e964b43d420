#pragma once
// Real file failures for the tests, also when they run as root (who ignores permission bits):
// a lowered file size limit, a small full disk, a child process without privileges, and a
// guard that turns a hang into a failure.
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <functional>

namespace subpatrol::testing {

// Lowers the file size limit of this process (root is bound by it too) and turns the signal
// a write past it raises into a plain EFBIG, which the game reports as "Disk full".
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes);
  ~FileSizeLimit();
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit old_{};
  void (*oldHandler_)(int) = nullptr;
};

// A tmpfs of a few pages mounted on a fresh folder and unmounted when the object goes.
// Mounting needs root: where the machine refuses, mounted() is false.
class SmallDisk {
 public:
  SmallDisk();
  ~SmallDisk();
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;
  bool mounted() const { return mounted_; }
  const std::filesystem::path& path() const { return path_; }
  // Takes every free byte with a filler file.
  void fill() const;

 private:
  std::filesystem::path path_;
  bool mounted_ = false;
};

// Runs `action` in a child process, as the user nobody when this process is root, so that
// permission bits refuse as they would for a player. Returns the action's result, or -1
// when the child did not end normally.
int runUnprivileged(const std::function<int()>& action);
// Makes `path` and the folders above it reachable for that user (the temp folders are).
void letEveryoneRead(const std::filesystem::path& path);

// Ends the test process with SIGALRM when the scope takes longer than `seconds`: a hang in
// the code under test fails at once instead of stalling the run.
class HangGuard {
 public:
  explicit HangGuard(unsigned seconds);
  ~HangGuard();
  HangGuard(const HangGuard&) = delete;
  HangGuard& operator=(const HangGuard&) = delete;
};

}  // namespace subpatrol::testing
