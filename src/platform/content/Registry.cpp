#include "platform/content/Registry.h"

#include "platform/scene/GameObject.h"

Registry& Registry::Global() {
  static Registry r;
  return r;
}

TypeDesc& Registry::Add(const std::string& name, std::type_index type) {
  auto& slot = _byName[name];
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
