#pragma once
// An append-only file of JSON lines in the data folder, where the local analytics
// services keep their events. Nothing is created until the first line is written.
#include <string>

#include <nlohmann/json.hpp>

class JsonLinesFile {
 public:
  /// `fileName` is relative to the data folder in force when a line is written.
  explicit JsonLinesFile(std::string fileName) : _fileName(std::move(fileName)) {}
  /// Appends one line; a failure is logged once per file and the line is dropped.
  void Append(const nlohmann::json& line);
  /// The file's full path in the data folder now in force.
  std::string Path() const;

 private:
  std::string _fileName;
  bool _failureLogged = false;
};
