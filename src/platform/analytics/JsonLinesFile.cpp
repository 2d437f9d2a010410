#include "platform/analytics/JsonLinesFile.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#include "platform/core/Debug.h"
#include "platform/persist/DataFolder.h"

std::string JsonLinesFile::Path() const { return DataFolder::Path() + "/" + _fileName; }

void JsonLinesFile::Append(const nlohmann::json& line) {
  const std::string path = Path();
  std::error_code ec;
  std::filesystem::create_directories(DataFolder::Path(), ec);
  std::ofstream out(path, std::ios::binary | std::ios::app);
  if (out) out << line.dump() << "\n";
  if (out) return;
  // Analytics never stands in the way of play: say it once and carry on.
  if (!_failureLogged) Debug::LogWarning("analytics: cannot write " + path + "; events dropped");
  _failureLogged = true;
}
