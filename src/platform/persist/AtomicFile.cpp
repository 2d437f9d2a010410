#include "platform/persist/AtomicFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "platform/core/ContentError.h"
#include "platform/host/Host.h"
#include "platform/persist/PlainFile.h"

namespace {
std::function<void()> g_beforeRename;

// True when `path` is a regular file holding exactly `bytes`: writing them again would
// change nothing on disk but cost two flushes (quitting saves from two places, and a save
// often holds what it held when the game started).
bool Holds(const std::string& path, std::span<const uint8_t> bytes) {
  struct stat st;
  if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) ||
      static_cast<uint64_t>(st.st_size) != bytes.size())
    return false;
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return false;
  std::vector<uint8_t> held(bytes.size() + 1);
  size_t done = 0;
  for (;;) {
    const ssize_t n = ::read(fd, held.data() + done, held.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<size_t>(n);
    if (done == held.size()) break;
  }
  ::close(fd);
  return done == bytes.size() && std::equal(bytes.begin(), bytes.end(), held.begin());
}

[[noreturn]] void Fail(const std::string& what, const std::string& path, int err) {
  throw ContentError(what + " " + path + ": " + std::strerror(err));
}

std::string FolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// Closes on scope exit; Close() reports the error of an explicit close.
struct Fd {
  explicit Fd(int fd) : fd(fd) {}
  ~Fd() {
    if (fd >= 0) ::close(fd);
  }
  int Close() {
    const int r = ::close(fd);
    fd = -1;
    return r;
  }
  int fd;
};

bool Exists(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0;
}
}  // namespace

namespace {
// Counts the temporary files this process has made: with the process id, a name no other
// write, here or in another process, uses at the same time.
std::atomic<unsigned long> g_tempCount{0};

std::string TempPrefix(const std::string& path) { return path + ".tmp-"; }

std::string TempName(const std::string& path, unsigned long n) {
  return TempPrefix(path) + std::to_string(::getpid()) + "-" + std::to_string(n);
}

std::string BaseName(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}
}  // namespace

std::string AtomicFile::TempPath(const std::string& path) {
  return TempName(path, g_tempCount.load() + 1);
}

void AtomicFile::SetBeforeRenameHook(std::function<void()> hook) {
  g_beforeRename = std::move(hook);
}

void AtomicFile::RemoveTemp(const std::string& path) {
  // Anything but a folder under a temporary name is what a write cut short left; a folder
  // of that name is a stranger's and stays.
  DIR* folder = ::opendir(FolderOf(path).c_str());
  if (!folder) return;
  const std::string prefix = TempPrefix(BaseName(path));
  const std::string dir = FolderOf(path);
  while (const dirent* entry = ::readdir(folder)) {
    const std::string name = entry->d_name;
    if (name.compare(0, prefix.size(), prefix) != 0) continue;
    const std::string full = dir + "/" + name;
    struct stat st;
    if (::lstat(full.c_str(), &st) == 0 && !S_ISDIR(st.st_mode)) ::unlink(full.c_str());
  }
  ::closedir(folder);
}

void AtomicFile::Write(const std::string& path, std::span<const uint8_t> bytes) {
  if (!g_beforeRename && Holds(path, bytes)) {
    RemoveTemp(path);  // what a crash may have left, as a write would
    return;
  }
  // What a crash left under a temporary name goes first. The new one is unique to this
  // write and made afresh: a pipe, a link or a folder of any name cannot block the write
  // nor redirect it, and two writers never share a name.
  RemoveTemp(path);
  std::string temp;
  int fd = -1;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    temp = TempName(path, ++g_tempCount);
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0 && errno != EEXIST) Fail("cannot create", temp, errno);
  }
  if (fd < 0) Fail("cannot create", temp, EEXIST);
  try {
    Fd file(fd);
    size_t done = 0;
    while (done < bytes.size()) {
      const ssize_t n = ::write(file.fd, bytes.data() + done, bytes.size() - done);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) Fail("cannot write", temp, errno);
      done += static_cast<size_t>(n);
    }
    if (::fsync(file.fd) != 0) Fail("cannot flush", temp, errno);
    if (file.Close() != 0) Fail("cannot close", temp, errno);
    if (g_beforeRename) g_beforeRename();
    if (::rename(temp.c_str(), path.c_str()) != 0) Fail("cannot replace", path, errno);
  } catch (...) {
    ::unlink(temp.c_str());
    throw;
  }
  // The rename itself lasts once the folder's entry is on disk. Some file systems
  // cannot flush a folder; the data is already safe then, so that is no failure.
  Fd folder(::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (folder.fd >= 0) ::fsync(folder.fd);
  Host::FileWritten(path);
}

std::vector<uint8_t> AtomicFile::Read(const std::string& path, size_t maxBytes) {
  return PlainFile::Read(path, maxBytes);
}

std::string AtomicFile::MoveAside(const std::string& path, const std::string& wanted) {
  for (int n = 1; n < 1000; ++n) {
    const std::string target = n == 1 ? wanted : wanted + "-" + std::to_string(n);
    // A hard link fails when the name is taken, which a plain rename would not do.
    if (::link(path.c_str(), target.c_str()) == 0) {
      if (::unlink(path.c_str()) != 0) {
        const int err = errno;
        ::unlink(target.c_str());
        Fail("cannot move aside", path, err);
      }
      return target;
    }
    if (errno == EEXIST) continue;
    if (errno == ENOENT) Fail("cannot move aside", path, errno);
    // No hard links here (some file systems, or a folder): check, then rename.
    if (Exists(target)) continue;
    if (::rename(path.c_str(), target.c_str()) != 0) Fail("cannot move aside", path, errno);
    return target;
  }
  Fail("cannot move aside", path, EEXIST);
}

std::string AtomicFile::KeepAside(const std::string& path, const std::string& what,
                                  const std::string& reason, bool& moved) {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
  try {
    const std::string aside = MoveAside(path, path + ".unreadable-" + stamp);
    moved = true;
    return what + " unreadable (" + reason + "); kept as " + aside;
  } catch (const ContentError& e) {
    moved = false;
    return what + " unreadable (" + reason + ") and not moved aside (" + e.what() + ")";
  }
}
