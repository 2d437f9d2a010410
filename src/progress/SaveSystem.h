#pragma once
// The process-wide reader and writer of the save file "sd.vrox" in the data folder.
// A save never leaves a half-written file: the new bytes reach the disk under a
// temporary name before they replace the old file. A file that cannot be read is
// never deleted or overwritten: it is moved aside as "sd.vrox.unreadable-<UTC time>"
// and the game goes on from the defaults. Each failure is logged once. While progress in
// memory is newer than the file (a save failed, or the file went bad mid-run), it says
// so, and loads must keep memory rather than go back to the file.
// Progress is saved the moment it changes without holding up a frame: SaveSoon hands the
// record to a writer thread (the newest record wins), whose outcome the next call here
// takes up on the game's thread, where failures are logged.
#include <optional>
#include <string>

#include "progress/SaveData.h"

class SaveSystem {
 public:
  static constexpr const char* FileName = "sd.vrox";
  /// No save file is bigger; a bigger file is unreadable and is not read into memory.
  static constexpr size_t MaxFileSize = 64 * 1024;

  /// The save file's full path: the data folder followed by "/sd.vrox".
  static std::string Path();
  /// Replaces the file with `data`, creating the data folder when needed. False when the
  /// save failed (logged); the file then holds what it held before.
  static bool SaveData(const ::SaveData& data);
  /// Saves `data` on the writer thread unless it is the record last saved or loaded; returns
  /// at once. Falls back to SaveData where a save must first deal with an unreadable file.
  static void SaveSoon(const ::SaveData& data);
  /// Tells SaveSoon what the file stands for once loaded into the game (a load may align
  /// values, such as the tutorial flags, without any progress being made): only a record
  /// that differs from this one is saved.
  static void NoteApplied(const ::SaveData& data);
  /// Waits until the writer thread has nothing left to write (every other call that reads
  /// or writes the file waits so too).
  static void Flush();
  /// As UnsavedReason, but without waiting for a write under way: what the interface asks
  /// every frame. Empty while saves succeed (or none has failed yet).
  static std::string LastSaveError();
  /// The reason the last save failed while progress is unsaved; empty otherwise.
  static std::string UnsavedReason();
  /// The saved record, or the defaults when there is no file, when the file's root is
  /// another class, or when it cannot be read (it is then moved aside).
  static ::SaveData LoadData();
  /// As LoadData, but empty when an existing file could not be read or decoded, and also
  /// when it holds another class once this run has loaded or saved progress.
  static std::optional<::SaveData> TryLoadData();
  /// True from a failed save, or from an unreadable file found after this run had loaded
  /// or saved progress, until a save succeeds: memory then holds progress the file lacks.
  static bool HasUnsavedProgress();
  /// Forgets what was logged, any unreadable file left in place and unsaved progress (tests).
  static void Reset();
};
