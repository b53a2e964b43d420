/*
 * Helpers that make real file failures. FileSizeLimit lowers RLIMIT_FSIZE and ignores SIGXFSZ, and
 * puts both back when it goes. SmallDisk mounts a 64k tmpfs on a fresh folder, and fill takes its
 * free space. runUnprivileged forks, and a root child drops to uid and gid 65534 before the action
 * runs. HangGuard arms alarm.
 */
#include "file_faults.h"

#include <grp.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <string>

namespace subpatrol::testing {

namespace fs = std::filesystem;

FileSizeLimit::FileSizeLimit(rlim_t bytes) {
  ::getrlimit(RLIMIT_FSIZE, &old_);
  rlimit lowered = old_;
  lowered.rlim_cur = bytes;
  ::setrlimit(RLIMIT_FSIZE, &lowered);
  // With SIGXFSZ ignored, a write past the limit fails with EFBIG instead of killing the process.
  oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
}

FileSizeLimit::~FileSizeLimit() {
  ::setrlimit(RLIMIT_FSIZE, &old_);
  std::signal(SIGXFSZ, oldHandler_);
}

SmallDisk::SmallDisk() {
  static std::atomic<int> counter{0};
  // The pid and the counter keep folders apart across objects and across concurrent test
  // processes.
  path_ = fs::temp_directory_path() /
          ("subpatrol-disk-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  fs::create_directories(path_);
  // Without root the mount fails; the empty folder is still made and later removed.
  mounted_ = ::mount("tmpfs", path_.c_str(), "tmpfs", 0, "size=64k,mode=0755") == 0;
}

SmallDisk::~SmallDisk() {
  if (mounted_) ::umount(path_.c_str());
  std::error_code ignored;
  fs::remove_all(path_, ignored);
}

void SmallDisk::fill() const {
  std::ofstream filler(path_ / "filler", std::ios::binary);
  const std::string block(512, 'f');
  while (filler.write(block.data(), static_cast<std::streamsize>(block.size()))) filler.flush();
  // clear resets the failbit left by the last block, so the single-byte loop can run.
  filler.clear();
  // A tmpfs hands out whole pages: the last bytes come one at a time.
  while (filler.put('f')) filler.flush();
}

int runUnprivileged(const std::function<int()>& action) {
  const pid_t child = ::fork();
  if (child == 0) {
    if (::getuid() == 0) {
      const gid_t nobodyGroup = 65534;
      // setgroups and setgid must come before setuid, which takes away the right to change groups;
      // exit code 125 marks a failed drop.
      if (::setgroups(0, nullptr) != 0 || ::setgid(nobodyGroup) != 0 || ::setuid(65534) != 0) ::_exit(125);
    }
    ::_exit(action());
  }
  int status = 0;
  // -1 covers a failed fork, a failed wait and a child ended by a signal.
  if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

void letEveryoneRead(const fs::path& path) {
  std::error_code ignored;
  fs::permissions(path, fs::perms::others_read | fs::perms::others_exec, fs::perm_options::add, ignored);
}

// The default action of SIGALRM ends the process; alarm(0) in the destructor cancels it.
HangGuard::HangGuard(unsigned seconds) { ::alarm(seconds); }
HangGuard::~HangGuard() { ::alarm(0); }

}  // namespace subpatrol::testing
