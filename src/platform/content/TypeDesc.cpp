/*
 * Finds a type's field or method by exact name; the pointer goes stale once the vector grows.
 */
#include "platform/content/TypeDesc.h"

const FieldDesc* TypeDesc::FindField(const std::string& n) const {
  for (const auto& f : fields)
    if (f.name == n) return &f;
  return nullptr;
}

const MethodDesc* TypeDesc::FindMethod(const std::string& n) const {
  for (const auto& m : methods)
    if (m.name == n) return &m;
  return nullptr;
}
