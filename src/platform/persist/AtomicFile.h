#pragma once
// Whole-file reads and writes for small files that must never be left half-written:
// a write goes to a temporary file in the same folder, is flushed to the disk and
// then renamed over the target, so the target holds the old bytes or the new, never a mix.
// Failures throw ContentError naming the file and the system's reason.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

class AtomicFile {
 public:
  /// Replaces (or creates) `path` with `bytes`. The folder must exist. On failure the
  /// old file is untouched and the temporary file is removed.
  static void Write(const std::string& path, std::span<const uint8_t> bytes);
  /// The whole file; ContentError when it is no regular file, cannot be opened or read,
  /// or exceeds `maxBytes`. Never blocks on a pipe or device.
  static std::vector<uint8_t> Read(const std::string& path, size_t maxBytes);
  /// Renames `path` to `wanted`, or to `wanted`-2, -3, ... when that name is taken: an
  /// existing file is never replaced. Returns the name used.
  static std::string MoveAside(const std::string& path, const std::string& wanted);
  /// Moves an unreadable `path` out of the way of the next write, to
  /// `path`.unreadable-<UTC time> (as MoveAside names it). Returns what became of it, for
  /// the log: "<what> unreadable (<reason>); kept as <name>", or, when the file stays where
  /// it is, "<what> unreadable (<reason>) and not moved aside (<why>)"; `moved` tells which.
  static std::string KeepAside(const std::string& path, const std::string& what,
                               const std::string& reason, bool& moved);
  /// The temporary name the next Write for `path` tries first: `path`.tmp-PID-N, unique to
  /// each write (a name that is taken is skipped).
  static std::string TempPath(const std::string& path);
  /// Removes the temporary files that writes cut short between write and rename left
  /// behind (anything under a temporary name of `path` but a folder).
  static void RemoveTemp(const std::string& path);
  /// Called by Write after the data is on disk and before the rename; tests use it to
  /// stand for a crash at that moment. Empty to remove.
  static void SetBeforeRenameHook(std::function<void()> hook);
};
