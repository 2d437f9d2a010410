#include "platform/analytics/JsonLinesFile.h"

#include <filesystem>
#include <system_error>

#include "platform/core/ContentError.h"
#include "platform/core/Debug.h"
#include "platform/persist/DataFolder.h"
#include "platform/persist/PlainFile.h"

std::string JsonLinesFile::Path() const { return DataFolder::Path() + "/" + _fileName; }

void JsonLinesFile::Append(const nlohmann::json& line) {
  const std::string path = Path();
  std::error_code ec;
  std::filesystem::create_directories(DataFolder::Path(), ec);
  // A named pipe or a device in the file's place is refused, never waited on.
  try {
    PlainFile::Append(path, line.dump() + "\n");
    return;
  } catch (const ContentError& e) {
    // Analytics never stands in the way of play: say it once and carry on.
    if (!_failureLogged)
      Debug::LogWarning(std::string("analytics: ") + e.what() + "; events dropped");
    _failureLogged = true;
  }
}
