/*
 * Turns a save file into a line of JSON and a JSON object into a save file. Reading passes the
 * file's bytes through SaveDataCodec::Decode and prints the members one by one. Writing goes from
 * the parsed JSON through FromJson to a member list, then to a SaveData, and touches the disk only
 * once that record is complete. The errors caught on either path end in Fail.
 */
#include "game/SaveCommands.h"

#include <cstdint>
#include <iostream>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "platform/core/ContentError.h"
#include "platform/persist/AtomicFile.h"
#include "platform/persist/FolderLock.h"
#include "progress/SaveDataCodec.h"
#include "progress/SaveSystem.h"

namespace {
// Returns the exit status itself, so a caller can report and leave in one statement.
int Fail(std::ostream& err, const std::string& command, const std::string& message) {
  err << "pitlane save " << command << ": " << message << "\n";
  return 2;
}

// The member as the JSON gives it; the codec checks it against the member's own type.
SaveMember FromJson(const std::string& name, const nlohmann::json& value) {
  if (value.is_boolean()) return {name, value.get<bool>()};
  if (value.is_number_integer()) {
    // The range is tested in the type the parser stored, before any narrowing. Read as int64_t,
    // 18446744073709551615 would become -1 and pass; compared as uint64_t it is refused.
    const bool fits = value.is_number_unsigned()
                          ? value.get<uint64_t>() <= uint64_t{INT32_MAX}
                          : value.get<int64_t>() >= INT32_MIN && value.get<int64_t>() <= INT32_MAX;
    if (!fits)
      throw std::invalid_argument("member " + name + ": " + value.dump() + " is not an Int32");
    return {name, static_cast<int32_t>(value.get<int64_t>())};
  }
  // A number with a fraction or exponent is a floating value to the parser, so 1.0 ends here too,
  // although it is whole.
  throw std::invalid_argument("member " + name + ": " + value.dump() +
                              " is neither an integer nor a boolean");
}
}  // namespace

int RunSaveShow(const std::string& file) { return RunSaveShow(file, std::cout, std::cerr); }

int RunSaveShow(const std::string& file, std::ostream& out, std::ostream& err) {
  std::optional<SaveData> data;
  try {
    data = SaveDataCodec::Decode(AtomicFile::Read(file, SaveSystem::MaxFileSize));
  } catch (const ContentError& e) {
    return Fail(err, "show", file + ": " + e.what());
  }
  if (!data) return Fail(err, "show", file + ": the message's root object is not a SaveData");
  // An ordered object keeps the keys in the order Members gives them; the plain json type would
  // sort them by name.
  nlohmann::ordered_json json = nlohmann::ordered_json::object();
  for (const SaveMember& m : SaveDataCodec::Members(*data)) {
    // The visit assigns the value in its own type, so a flag prints as true or false and a number
    // as digits.
    std::visit([&](auto v) { json[m.name] = v; }, m.value);
  }
  out << json.dump() << "\n";
  return 0;
}

int RunSaveWrite(const std::string& file, const std::string& json) {
  return RunSaveWrite(file, json, std::cerr);
}

int RunSaveWrite(const std::string& file, const std::string& text, std::ostream& err) {
  SaveData data;
  try {
    const nlohmann::json json = nlohmann::json::parse(text);
    if (!json.is_object()) throw std::invalid_argument("the JSON is not an object");
    std::vector<SaveMember> members;
    for (const auto& [name, value] : json.items()) members.push_back(FromJson(name, value));
    // The game writes the three learned pit-stop lessons as "the tutorial race is done";
    // unless given, they follow IsFirstPlaySession the same way.
    if (json.contains("IsFirstPlaySession") && json["IsFirstPlaySession"].is_boolean()) {
      // With IsFirstPlaySession false, learned is true and each flag the JSON leaves out becomes
      // true. A flag it does name was already added by the loop above, so it is not added twice.
      const bool learned = !json["IsFirstPlaySession"].get<bool>();
      for (const char* flag : {"HasFixedTires", "HasFoughtFire", "HasRefueledGas"})
        if (!json.contains(flag)) members.push_back({flag, learned});
    }
    data = SaveDataCodec::FromMembers(members);
  } catch (const nlohmann::json::exception& e) {
    // The library's exceptions do not derive from std::invalid_argument, so each kind needs its
    // own handler.
    return Fail(err, "write", std::string("invalid JSON: ") + e.what());
  } catch (const std::invalid_argument& e) {
    return Fail(err, "write", e.what());
  }
  try {
    // A game playing from that folder would overwrite this save, or this its progress.
    const size_t slash = file.rfind('/');
    // The folder part of "run1/a.sav" is "run1", and a bare "a.sav" means ".". "/a.sav" needs its
    // own case, because cutting at position 0 would leave an empty path. The lock lives to the end
    // of the try block and so covers the write.
    const FolderLock lock(slash == std::string::npos ? "."
                          : slash == 0               ? "/"
                                                     : file.substr(0, slash),
                          /*create=*/false);
    AtomicFile::Write(file, SaveDataCodec::Encode(data));
  } catch (const ContentError& e) {
    return Fail(err, "write", e.what());
  }
  return 0;
}
