#pragma once
// How a SaveData stands in the save file: one MS-NRBF message whose root is a class
// "SaveData" with thirteen Int32 and Boolean members named as the .NET serializer names
// the fields behind properties ("<MoneyCount>k__BackingField"), in declaration order.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "progress/SaveData.h"

/// One member of the record by its property name; Int32 members hold int32_t.
struct SaveMember {
  std::string name;
  std::variant<int32_t, bool> value;
};

class SaveDataCodec {
 public:
  static constexpr const char* ClassName = "SaveData";
  /// The library record of the files the game writes.
  static constexpr const char* LibraryName =
      "pitlane, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

  /// The thirteen members in file order.
  static std::vector<SaveMember> Members(const SaveData& data);
  /// A record from members given by property name; members not given keep their
  /// defaults. std::invalid_argument names an unknown member or a value of the wrong type.
  static SaveData FromMembers(const std::vector<SaveMember>& members);
  /// The stored field name of a property: "<Name>k__BackingField".
  static std::string FieldName(const std::string& property);

  /// The whole file for a record.
  static std::vector<uint8_t> Encode(const SaveData& data);
  /// The record in a file. Empty when the message's root is an object of another class.
  /// Throws ContentError (Nrbf::DecodeError for broken bytes) when the bytes are no
  /// message, or a SaveData lacks a member, has one of another type or an unknown one.
  static std::optional<SaveData> Decode(std::span<const uint8_t> bytes);
};
