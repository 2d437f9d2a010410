/*
 * Takes an exclusive flock on a descriptor of the folder itself and keeps it open for as long as
 * the lock is wanted; _fd at -1 stands for no lock.
 */
#include "platform/persist/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/core/ContentError.h"

FolderLock::FolderLock(const std::string& folder, bool create) {
  std::error_code ec;
  if (create) std::filesystem::create_directories(folder, ec);
  _fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (_fd < 0) return;
  while (::flock(_fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    // Saved first, since close() may overwrite errno.
    const int err = errno;
    ::close(_fd);
    _fd = -1;
    if (err == EWOULDBLOCK)
      throw ContentError("the data folder " + folder + " is in use by another game");
    // A file system without locks: play on, as before there were locks.
    return;
  }
}

// Closing the descriptor releases the lock.
FolderLock::~FolderLock() {
  if (_fd >= 0) ::close(_fd);
}
