#pragma once
// `pitlane save show FILE` and `pitlane save write FILE JSON`: a save file as JSON with
// the record's member names as keys, for players and tests. Both return the exit status:
// 0, or 2 after a message on the error stream.
#include <ostream>
#include <string>

/// Prints the record in `file` as one line of JSON.
int RunSaveShow(const std::string& file);
int RunSaveShow(const std::string& file, std::ostream& out, std::ostream& err);
/// Writes `file` from a JSON object; members it does not name take a new save's values.
/// An unknown member or a value of the wrong type writes nothing.
int RunSaveWrite(const std::string& file, const std::string& json);
int RunSaveWrite(const std::string& file, const std::string& json, std::ostream& err);
