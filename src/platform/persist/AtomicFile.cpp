#include "platform/persist/AtomicFile.h"

#include "platform/host/Host.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/core/ContentError.h"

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

// What a name that is no plain file stands for, for the message.
const char* KindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a directory";
  if (S_ISFIFO(mode)) return "a named pipe";
  if (S_ISCHR(mode)) return "a character device";
  if (S_ISBLK(mode)) return "a block device";
  if (S_ISSOCK(mode)) return "a socket";
  return "not a plain file";
}

[[noreturn]] void NotRegular(const std::string& path, mode_t mode) {
  throw ContentError("cannot read " + path + ": not a regular file (" + KindOf(mode) + ")");
}

bool Exists(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0;
}
}  // namespace

std::string AtomicFile::TempPath(const std::string& path) { return path + ".tmp"; }

void AtomicFile::SetBeforeRenameHook(std::function<void()> hook) {
  g_beforeRename = std::move(hook);
}

void AtomicFile::RemoveTemp(const std::string& path) { ::unlink(TempPath(path).c_str()); }

void AtomicFile::Write(const std::string& path, std::span<const uint8_t> bytes) {
  if (!g_beforeRename && Holds(path, bytes)) {
    RemoveTemp(path);  // what a crash may have left, as a write would
    return;
  }
  const std::string temp = TempPath(path);
  try {
    // Whatever sits under the temporary name is ours to replace; creating it afresh means
    // a pipe or a link left there can neither block the write nor redirect it.
    RemoveTemp(path);
    Fd file(::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));
    if (file.fd < 0) Fail("cannot create", temp, errno);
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
  // Only a regular file is read: opening a named pipe waits for a writer forever, and a
  // device such as /dev/zero never ends.
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) Fail("cannot open", path, errno);
  if (!S_ISREG(st.st_mode)) NotRegular(path, st.st_mode);
  // Should the name turn into a pipe after that check, a non-blocking open still returns.
  Fd file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (file.fd < 0) Fail("cannot open", path, errno);
  if (::fstat(file.fd, &st) != 0) Fail("cannot read", path, errno);
  if (!S_ISREG(st.st_mode)) NotRegular(path, st.st_mode);
  if (static_cast<uint64_t>(st.st_size) > maxBytes) {
    throw ContentError("cannot read " + path + ": " + std::to_string(st.st_size) +
                       " bytes, more than a save file can be (" + std::to_string(maxBytes) + ")");
  }
  // Read to the end, not to the size seen: the file could be growing. One byte past the
  // limit is enough to tell it is too big.
  std::vector<uint8_t> bytes(static_cast<size_t>(st.st_size) + 1);
  size_t done = 0;
  for (;;) {
    if (done == bytes.size()) {
      if (bytes.size() > maxBytes) {
        throw ContentError("cannot read " + path + ": more than " + std::to_string(maxBytes) +
                           " bytes");
      }
      bytes.resize(std::min(bytes.size() * 2, maxBytes + 1));
    }
    const ssize_t n = ::read(file.fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) Fail("cannot read", path, errno);
    if (n == 0) break;
    done += static_cast<size_t>(n);
  }
  bytes.resize(done);
  return bytes;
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
