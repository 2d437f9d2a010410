#pragma once
// Every file the game opens goes through here, so that none can hang it or fill its
// memory: only regular files are read or appended to (a named pipe blocks its opener
// until a writer comes, a device such as /dev/zero never ends), opens never block, and
// whatever is read whole has a size limit. Failures throw ContentError naming the file
// and the reason, in one line.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class PlainFile {
 public:
  /// Bounds for the files read whole.
  static constexpr size_t MaxContentBytes = 128u << 20;  ///< a scene or build list
  static constexpr size_t MaxAssetBytes = 64u << 20;     ///< an image or a font
  static constexpr size_t MaxScriptBytes = 64u << 20;    ///< an --input script

  /// The whole of `path`: ContentError when it is no regular file, cannot be opened or
  /// read, or holds more than `maxBytes`.
  static std::vector<uint8_t> Read(const std::string& path, size_t maxBytes);
  /// The same as text.
  static std::string ReadText(const std::string& path, size_t maxBytes);
  /// As ReadText, for a file that errors call `name` ("scenes/track.json: ..."), as a
  /// content folder knows it, rather than by its full path.
  static std::string ReadNamed(const std::string& path, const std::string& name, size_t maxBytes);
  /// Appends `text` to `path`, creating it (mode 0644) when it does not exist; refuses a
  /// name that is anything but a regular file.
  static void Append(const std::string& path, std::string_view text);
  /// Replaces the contents of `path` with `text`, creating it when needed; refuses, as
  /// Append does, a name that is no regular file.
  static void Replace(const std::string& path, std::string_view text);
  /// Checks, before a run, that `path` can take an output file later: its folder exists
  /// and is writable, and the name is free or a regular file that may be written.
  static void CheckWritable(const std::string& path);
  /// What a name that is no plain file stands for ("a named pipe", "a directory", ...).
  static const char* KindOf(unsigned mode);
};
