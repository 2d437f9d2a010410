#include "platform/persist/PlainFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/core/ContentError.h"

namespace {
[[noreturn]] void Fail(const std::string& what, const std::string& path, int err) {
  throw ContentError(what + " " + path + ": " + std::strerror(err));
}

[[noreturn]] void NotRegular(const std::string& what, const std::string& path, mode_t mode) {
  throw ContentError(what + " " + path + ": not a regular file (" + PlainFile::KindOf(mode) + ")");
}

struct Fd {
  explicit Fd(int fd) : fd(fd) {}
  ~Fd() {
    if (fd >= 0) ::close(fd);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int fd;
};

std::string FolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// Opens `path` for writing without ever waiting: a pipe with no reader fails at once
// (ENXIO) and one with a reader is refused by the check after the open, as is a device.
int OpenForWriting(const std::string& path, int flags) {
  const int fd =
      ::open(path.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | flags, 0644);
  if (fd < 0) {
    if (errno == ENXIO) {
      throw ContentError("cannot write " + path + ": not a regular file (a named pipe)");
    }
    const int err = errno;
    struct stat st;
    if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
      NotRegular("cannot write", path, st.st_mode);
    Fail("cannot write", path, err);
  }
  struct stat st;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    const mode_t mode = st.st_mode;
    ::close(fd);
    NotRegular("cannot write", path, mode);
  }
  return fd;
}

void WriteAll(int fd, const std::string& path, std::string_view text) {
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) Fail("cannot write", path, errno);
    done += static_cast<size_t>(n);
  }
}
}  // namespace

const char* PlainFile::KindOf(unsigned mode) {
  if (S_ISDIR(mode)) return "a directory";
  if (S_ISFIFO(mode)) return "a named pipe";
  if (S_ISCHR(mode)) return "a character device";
  if (S_ISBLK(mode)) return "a block device";
  if (S_ISSOCK(mode)) return "a socket";
  return "not a plain file";
}

namespace {
// How a failed read is told: by the full path with the system's words (the save, a
// script), or by the name a content folder knows the file by.
struct ReadErrors {
  const std::string& path;
  const std::string* name;  // null: by the path

  [[noreturn]] void Open(int err) const {
    if (name) throw ContentError(*name + ": cannot open the file (" + std::strerror(err) + ")");
    Fail("cannot open", path, err);
  }
  [[noreturn]] void Read(int err) const {
    if (name) throw ContentError(*name + ": cannot read the file (" + std::strerror(err) + ")");
    Fail("cannot read", path, err);
  }
  [[noreturn]] void Kind(mode_t mode) const {
    if (!name) NotRegular("cannot read", path, mode);
    if (S_ISDIR(mode)) throw ContentError(*name + ": is a directory, not a file");
    throw ContentError(*name + ": not a regular file");
  }
  [[noreturn]] void Size(const std::string& size, size_t maxBytes) const {
    throw ContentError((name ? *name + ": " : "cannot read " + path + ": ") + size +
                       ", more than the " + std::to_string(maxBytes) +
                       " bytes such a file may hold");
  }
};

std::vector<uint8_t> ReadBytes(const ReadErrors& errors, size_t maxBytes) {
  const std::string& path = errors.path;
  // Looked at before the open: a named pipe is refused unopened.
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) errors.Open(errno);
  if (!S_ISREG(st.st_mode)) errors.Kind(st.st_mode);
  // Should the name turn into a pipe after that check, a non-blocking open still returns.
  Fd file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (file.fd < 0) errors.Open(errno);
  if (::fstat(file.fd, &st) != 0) errors.Read(errno);
  if (!S_ISREG(st.st_mode)) errors.Kind(st.st_mode);
  if (static_cast<uint64_t>(st.st_size) > maxBytes)
    errors.Size(std::to_string(st.st_size) + " bytes", maxBytes);
  // Read to the end, not to the size seen: the file could be growing. One byte past the
  // limit is enough to tell it is too big.
  std::vector<uint8_t> bytes(static_cast<size_t>(st.st_size) + 1);
  size_t done = 0;
  for (;;) {
    if (done == bytes.size()) {
      if (bytes.size() > maxBytes) errors.Size("more", maxBytes);
      bytes.resize(std::min(bytes.size() * 2, maxBytes + 1));
    }
    const ssize_t n = ::read(file.fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) errors.Read(errno);
    if (n == 0) break;
    done += static_cast<size_t>(n);
  }
  bytes.resize(done);
  return bytes;
}
}  // namespace

std::vector<uint8_t> PlainFile::Read(const std::string& path, size_t maxBytes) {
  return ReadBytes({path, nullptr}, maxBytes);
}

std::string PlainFile::ReadNamed(const std::string& path, const std::string& name,
                                 size_t maxBytes) {
  const std::vector<uint8_t> bytes = ReadBytes({path, &name}, maxBytes);
  return std::string(bytes.begin(), bytes.end());
}

std::string PlainFile::ReadText(const std::string& path, size_t maxBytes) {
  const std::vector<uint8_t> bytes = Read(path, maxBytes);
  return std::string(bytes.begin(), bytes.end());
}

void PlainFile::Append(const std::string& path, std::string_view text) {
  Fd file(OpenForWriting(path, O_APPEND));
  WriteAll(file.fd, path, text);
}

void PlainFile::Replace(const std::string& path, std::string_view text) {
  Fd file(OpenForWriting(path, 0));
  if (::ftruncate(file.fd, 0) != 0) Fail("cannot write", path, errno);
  WriteAll(file.fd, path, text);
  if (::close(file.fd) != 0) {
    file.fd = -1;
    Fail("cannot write", path, errno);
  }
  file.fd = -1;
}

void PlainFile::CheckWritable(const std::string& path) {
  struct stat st;
  if (::stat(path.c_str(), &st) == 0) {
    if (!S_ISREG(st.st_mode)) NotRegular("cannot write", path, st.st_mode);
    if (::access(path.c_str(), W_OK) != 0) Fail("cannot write", path, errno);
    return;
  }
  if (errno != ENOENT) Fail("cannot write", path, errno);
  const std::string folder = FolderOf(path);
  if (::stat(folder.c_str(), &st) != 0) Fail("cannot write", path, errno);
  if (!S_ISDIR(st.st_mode)) Fail("cannot write", path, ENOTDIR);
  if (::access(folder.c_str(), W_OK | X_OK) != 0) Fail("cannot write", path, errno);
}
