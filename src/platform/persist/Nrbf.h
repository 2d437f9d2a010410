#pragma once
// The small object model of an MS-NRBF message (the .NET binary serialization
// format): what NrbfReader decodes into and what NrbfWriter encodes from.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/core/ContentError.h"

namespace Nrbf {

/// PrimitiveTypeEnum of the format (4 is unused by the format).
enum class PrimitiveType : uint8_t {
  Boolean = 1,
  Byte = 2,
  Char = 3,
  Decimal = 5,
  Double = 6,
  Int16 = 7,
  Int32 = 8,
  Int64 = 9,
  SByte = 10,
  Single = 11,
  TimeSpan = 12,
  DateTime = 13,
  UInt16 = 14,
  UInt32 = 15,
  UInt64 = 16,
  Null = 17,
  String = 18,
};

struct Null {
  bool operator==(const Null&) const = default;
};
/// A member or element that stands for another object of the message, by object id.
struct ObjectRef {
  int32_t id = 0;
  bool operator==(const ObjectRef&) const = default;
};
struct Char {
  char32_t codePoint = 0;
  bool operator==(const Char&) const = default;
};
/// A decimal number, kept as the text the format stores it as.
struct Decimal {
  std::string text;
  bool operator==(const Decimal&) const = default;
};
struct TimeSpan {
  int64_t ticks = 0;  // 100 ns
  bool operator==(const TimeSpan&) const = default;
};
/// The raw 64 bits of a DateTime: 62 bits of ticks and 2 bits of kind.
struct DateTime {
  uint64_t bits = 0;
  bool operator==(const DateTime&) const = default;
};

/// One member value or array element. Objects (classes, arrays, strings) are never
/// nested in a value: a value names them by id and they live in Message::objects.
using Value =
    std::variant<Null, bool, uint8_t, int8_t, int16_t, uint16_t, int32_t, uint32_t, int64_t,
                 uint64_t, float, double, Char, Decimal, TimeSpan, DateTime, ObjectRef>;

struct Member {
  std::string name;
  Value value;
};

struct ClassObject {
  std::string name;     ///< full class name, e.g. "SaveData" or "System.Version"
  std::string library;  ///< library name; empty for a system class
  std::vector<Member> members;
  /// The value of the member of that name, or nullptr.
  const Value* Find(std::string_view memberName) const;
};

struct ArrayObject {
  std::vector<int32_t> lengths;      ///< one per dimension
  std::vector<int32_t> lowerBounds;  ///< one per dimension (zeros unless stored)
  std::vector<Value> elements;       ///< row-major
};

struct StringObject {
  std::string value;  ///< UTF-8
};

using Object = std::variant<ClassObject, ArrayObject, StringObject>;

/// A decoded message: the objects by id and which one is the root.
struct Message {
  int32_t rootId = 0;
  std::map<int32_t, Object> objects;
  /// The object with that id, or nullptr.
  const Object* Find(int32_t id) const;
  const Object* Root() const { return Find(rootId); }
};

/// A message that breaks the format or the reader's bounds, with the byte offset.
struct DecodeError : ContentError {
  DecodeError(size_t offset, const std::string& what);
  size_t offset;
};

/// The format's name of a primitive type ("Int32"), for messages.
const char* PrimitiveTypeName(PrimitiveType type);
/// The primitive type a value holds; Null for Null, and for an ObjectRef too.
PrimitiveType TypeOf(const Value& value);

}  // namespace Nrbf
