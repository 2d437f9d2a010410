#pragma once
// Writes an MS-NRBF message whose root is one object of a class with primitive members,
// byte for byte as the .NET serializer writes such an object.
#include <cstdint>
#include <vector>

#include "platform/persist/Nrbf.h"

class NrbfWriter {
 public:
  /// The message: header, the library record (when the class has a library), the class
  /// record with member names and types and the values, and the end record. Every member
  /// value must be a primitive (not Null, not an ObjectRef); std::invalid_argument otherwise.
  static std::vector<uint8_t> WriteClass(const Nrbf::ClassObject& object);
};
