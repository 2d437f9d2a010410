#include "platform/content/Registry.h"

#include <cxxabi.h>

#include <cstdlib>
#include <stdexcept>

#include "platform/scene/GameObject.h"

Registry& Registry::Global() {
  static Registry r;
  return r;
}

namespace {
// The C++ name of a type, as a person reads it.
std::string Readable(std::type_index type) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> name(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}
}  // namespace

// A name stands for one type: scene files would otherwise get whichever came last. The
// same type again under its name (a test registering its types per case) describes it anew.
TypeDesc& Registry::Add(const std::string& name, std::type_index type) {
  auto& slot = _byName[name];
  if (slot && slot->type != type)
    throw std::logic_error("type name '" + name + "' is registered twice: for " +
                           Readable(slot->type) + " and for " + Readable(type));
  if (!slot) slot = std::make_unique<TypeDesc>();
  slot->name = name;
  slot->type = type;
  slot->fields.clear();
  slot->methods.clear();
  _byType[type] = slot.get();
  return *slot;
}

const TypeDesc* Registry::Find(const std::string& name) const {
  auto it = _byName.find(name);
  return it == _byName.end() ? nullptr : it->second.get();
}

const TypeDesc* Registry::Find(std::type_index type) const {
  auto it = _byType.find(type);
  return it == _byType.end() ? nullptr : it->second;
}

const EnumDesc* Registry::FindEnum(std::type_index type) const {
  auto it = _enums.find(type);
  return it == _enums.end() ? nullptr : &it->second;
}

Component* Registry::Create(const TypeDesc& type, GameObject* go) const {
  return go->AddComponentRaw(type.makeComponent(), &type, type.hooks);
}
