/*
 * Gives the object model its lookups, its error text and its mapping from held values to format
 * types. Objects refer to each other by id, so walking a message means taking an ObjectRef from a
 * member found by name and passing its id to Message::Find. Both lookups return pointers into the
 * message, which must outlive them.
 */
#include "platform/persist/Nrbf.h"

namespace Nrbf {

// Scans in stored order, so the first of two members with the same name wins. The pointer goes
// stale once the members vector reallocates.
const Value* ClassObject::Find(std::string_view memberName) const {
  for (const Member& m : members) {
    if (m.name == memberName) return &m.value;
  }
  return nullptr;
}

// Map nodes do not move, so the pointer stays valid while other objects are added.
const Object* Message::Find(int32_t id) const {
  auto it = objects.find(id);
  return it == objects.end() ? nullptr : &it->second;
}

// The offset goes into the text, as in "at byte 17: ...", and is also kept as a number for callers
// that need it.
DecodeError::DecodeError(size_t offset, const std::string& what)
    : ContentError("at byte " + std::to_string(offset) + ": " + what), offset(offset) {}

const char* PrimitiveTypeName(PrimitiveType type) {
  switch (type) {
    case PrimitiveType::Boolean:
      return "Boolean";
    case PrimitiveType::Byte:
      return "Byte";
    case PrimitiveType::Char:
      return "Char";
    case PrimitiveType::Decimal:
      return "Decimal";
    case PrimitiveType::Double:
      return "Double";
    case PrimitiveType::Int16:
      return "Int16";
    case PrimitiveType::Int32:
      return "Int32";
    case PrimitiveType::Int64:
      return "Int64";
    case PrimitiveType::SByte:
      return "SByte";
    case PrimitiveType::Single:
      return "Single";
    case PrimitiveType::TimeSpan:
      return "TimeSpan";
    case PrimitiveType::DateTime:
      return "DateTime";
    case PrimitiveType::UInt16:
      return "UInt16";
    case PrimitiveType::UInt32:
      return "UInt32";
    case PrimitiveType::UInt64:
      return "UInt64";
    case PrimitiveType::Null:
      return "Null";
    case PrimitiveType::String:
      return "String";
  }
  // Reached only by a number cast to the enum that names none of its values, such as 4.
  return "unknown";
}

// Never returns String, because strings are objects of the message and not alternatives of Value.
PrimitiveType TypeOf(const Value& value) {
  struct Visitor {
    PrimitiveType operator()(const Null&) const { return PrimitiveType::Null; }
    PrimitiveType operator()(bool) const { return PrimitiveType::Boolean; }
    PrimitiveType operator()(uint8_t) const { return PrimitiveType::Byte; }
    PrimitiveType operator()(int8_t) const { return PrimitiveType::SByte; }
    PrimitiveType operator()(int16_t) const { return PrimitiveType::Int16; }
    PrimitiveType operator()(uint16_t) const { return PrimitiveType::UInt16; }
    PrimitiveType operator()(int32_t) const { return PrimitiveType::Int32; }
    PrimitiveType operator()(uint32_t) const { return PrimitiveType::UInt32; }
    PrimitiveType operator()(int64_t) const { return PrimitiveType::Int64; }
    PrimitiveType operator()(uint64_t) const { return PrimitiveType::UInt64; }
    PrimitiveType operator()(float) const { return PrimitiveType::Single; }
    PrimitiveType operator()(double) const { return PrimitiveType::Double; }
    PrimitiveType operator()(const Char&) const { return PrimitiveType::Char; }
    PrimitiveType operator()(const Decimal&) const { return PrimitiveType::Decimal; }
    PrimitiveType operator()(const TimeSpan&) const { return PrimitiveType::TimeSpan; }
    PrimitiveType operator()(const DateTime&) const { return PrimitiveType::DateTime; }
    // A reference has no primitive type of its own; a caller that must tell it from a real null
    // has to test for ObjectRef itself.
    PrimitiveType operator()(const ObjectRef&) const { return PrimitiveType::Null; }
  };
  return std::visit(Visitor{}, value);
}

}  // namespace Nrbf
