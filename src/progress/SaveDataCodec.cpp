/*
 * Converts a SaveData to and from the bytes of the save file by way of a list of named members.
 * Encode lists the members, wraps each name in its stored form and hands the class to the writer.
 * Decode reads the message, unwraps and checks the names, then lets FromMembers check types and
 * build the record. One name table fixes the order for both directions, and the positions in
 * Members and FromMembers must agree with it.
 */
#include "progress/SaveDataCodec.h"

#include <array>
#include <stdexcept>

#include "platform/persist/NrbfReader.h"
#include "platform/persist/NrbfWriter.h"

namespace {
constexpr size_t kCount = 13;
// Position is the key: entry i names value i in Members and argument i in FromMembers, so a new
// member needs all three changed together with kCount.
constexpr std::array<const char*, kCount> kNames = {
    "CarDurabilityLevel",     "TireDurabilityLevel", "GasTankCapacityLevel", "PitstopSpeedLevel",
    "CarSkinIndex",           "MoneyCount",          "HasFixedTires",        "HasFoughtFire",
    "HasRefueledGas",         "IsFirstPlaySession",  "FinishedRaceCount",    "HasBoughtUpgrades",
    "LastRaceTrackSceneIndex"};

// Returns kCount for a name not in the table, which callers test as "unknown".
size_t IndexOf(const std::string& name) {
  for (size_t i = 0; i < kCount; ++i) {
    if (name == kNames[i]) return i;
  }
  return kCount;
}

const char* TypeName(const std::variant<int32_t, bool>& v) {
  return std::holds_alternative<bool>(v) ? "Boolean" : "Int32";
}
}  // namespace

std::vector<SaveMember> SaveDataCodec::Members(const SaveData& d) {
  // Each getter's return type picks the alternative, int or bool, and thereby the type FromMembers
  // later demands.
  const std::array<std::variant<int32_t, bool>, kCount> values = {
      d.CarDurabilityLevel(),     d.TireDurabilityLevel(), d.GasTankCapacityLevel(),
      d.PitstopSpeedLevel(),      d.CarSkinIndex(),        d.MoneyCount(),
      d.HasFixedTires(),          d.HasFoughtFire(),       d.HasRefueledGas(),
      d.IsFirstPlaySession(),     d.FinishedRaceCount(),   d.HasBoughtUpgrades(),
      d.LastRaceTrackSceneIndex()};
  std::vector<SaveMember> members;
  for (size_t i = 0; i < kCount; ++i) members.push_back({kNames[i], values[i]});
  return members;
}

SaveData SaveDataCodec::FromMembers(const std::vector<SaveMember>& given) {
  // Starting from the defaults gives ungiven members their values and every position its expected
  // type.
  std::vector<SaveMember> m = Members(SaveData());
  for (const SaveMember& g : given) {
    const size_t i = IndexOf(g.name);
    if (i == kCount) throw std::invalid_argument("unknown member " + g.name);
    // The variant index tells the types apart: a bool given for MoneyCount has index 1 against the
    // default's 0 and is refused.
    if (g.value.index() != m[i].value.index()) {
      throw std::invalid_argument("member " + g.name + " is " + TypeName(g.value) + ", not " +
                                  TypeName(m[i].value));
    }
    // A name given twice is not refused here; the later value wins.
    m[i].value = g.value;
  }
  auto I = [&](size_t i) { return std::get<int32_t>(m[i].value); };
  auto B = [&](size_t i) { return std::get<bool>(m[i].value); };
  return SaveData(I(0), I(1), I(2), I(3), I(4), I(5), B(6), B(7), B(8), B(9), I(10), B(11), I(12));
}

std::string SaveDataCodec::FieldName(const std::string& property) {
  return "<" + property + ">k__BackingField";
}

std::vector<uint8_t> SaveDataCodec::Encode(const SaveData& data) {
  Nrbf::ClassObject record;
  record.name = ClassName;
  record.library = LibraryName;
  for (const SaveMember& m : Members(data)) {
    record.members.push_back(
        {FieldName(m.name), std::visit([](auto v) { return Nrbf::Value(v); }, m.value)});
  }
  return NrbfWriter::WriteClass(record);
}

std::optional<SaveData> SaveDataCodec::Decode(std::span<const uint8_t> bytes) {
  const Nrbf::Message message = NrbfReader::Read(bytes);
  const auto* root = std::get_if<Nrbf::ClassObject>(message.Root());
  // The library is not checked: a file written by another build of the game's code
  // (another library name) holds the same record.
  if (!root || root->name != ClassName) return std::nullopt;
  std::vector<SaveMember> members;
  for (const Nrbf::Member& m : root->members) {
    const std::string prefix = "<", suffix = ">k__BackingField";
    std::string property;
    // The strict comparison demands at least one character between the brackets. A name of another
    // shape leaves the property empty, which the lookup below rejects as unknown.
    if (m.name.size() > prefix.size() + suffix.size() && m.name.starts_with(prefix) &&
        m.name.ends_with(suffix)) {
      // For "<MoneyCount>k__BackingField", 27 characters less 1 and 16 leaves the 10 of
      // "MoneyCount".
      property = m.name.substr(1, m.name.size() - prefix.size() - suffix.size());
    }
    if (IndexOf(property) == kCount) {
      throw ContentError("SaveData has an unknown member " + m.name);
    }
    // Duplicates must be stopped here, since FromMembers would accept them and the count check
    // below relies on distinct names.
    for (const SaveMember& seen : members) {
      if (seen.name == property) throw ContentError("SaveData has member " + m.name + " twice");
    }
    if (const auto* i = std::get_if<int32_t>(&m.value)) {
      members.push_back({property, *i});
    } else if (const auto* b = std::get_if<bool>(&m.value)) {
      members.push_back({property, *b});
    } else {
      const std::string kind = std::holds_alternative<Nrbf::ObjectRef>(m.value)
                                   ? "an object"
                                   : Nrbf::PrimitiveTypeName(Nrbf::TypeOf(m.value));
      throw ContentError("SaveData member " + m.name + " is " + kind +
                         ", neither Int32 nor Boolean");
    }
  }
  // The names are known and distinct by now, so a count other than thirteen means some are absent;
  // the loop reports the first in table order.
  if (members.size() != kCount) {
    for (const char* name : kNames) {
      if (!root->Find(FieldName(name))) {
        throw ContentError("SaveData lacks member " + FieldName(name));
      }
    }
  }
  // Only a type mismatch can still fail. It is rethrown as ContentError, the type SaveSystem
  // catches to set the file aside.
  try {
    return FromMembers(members);
  } catch (const std::invalid_argument& e) {
    throw ContentError(std::string("SaveData ") + e.what());
  }
}
