#pragma once
// An exclusive lock on a folder, held for the life of the object: one game per data
// folder, so that two never overwrite each other's progress. The lock is the kernel's
// (flock on the folder itself), so it goes with the process however that ends, and
// leaves no file behind.
#include <string>

class FolderLock {
 public:
  /// Takes the lock on `folder`, creating the folder when it is missing (with `create`),
  /// without waiting.
  /// Throws ContentError when another process holds it. A folder that neither exists nor
  /// can be made is not locked (nothing can be saved there to overwrite): Held() says so.
  explicit FolderLock(const std::string& folder, bool create = true);
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  bool Held() const { return _fd >= 0; }

 private:
  int _fd = -1;
};
