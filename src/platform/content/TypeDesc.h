#pragma once
// What the registry knows of one component or asset type: its name, factory, serialised
// fields and callable methods. Holds JSON only by reference (json_fwd), so the scene
// events and component headers that point at a method entry stay light; the field
// readers are filled in by TypeInfo (TypeInfo.h), next to each type's Describe.
#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/content/FieldRange.h"

class Asset;
class Component;
class LoadContext;
class CloneContext;

struct FieldDesc {
  std::string name;
  std::function<void(void* obj, const nlohmann::json&, LoadContext&)> load;
  std::function<void(void* dst, const void* src, CloneContext&)> copy;
  std::function<nlohmann::json(const void* obj)> save;  // for tools and debugging
  std::optional<FieldRange> range;                      // the values it may take
};

struct MethodDesc {
  std::string name;
  std::type_index signature{typeid(void)};  // typeid(void(Args...))
  std::any invoker;                         // std::function<void(Component*, Args...)>
};

struct EnumDesc {
  std::string name;
  std::vector<std::pair<std::string, long long>> values;
};

struct TypeDesc {
  std::string name;
  std::type_index type{typeid(void)};
  bool isAsset = false;
  std::function<std::unique_ptr<Component>()> makeComponent;
  void* (*fromComponent)(Component*) = nullptr;  // the object as the registered type
  void* (*fromAsset)(Asset*) = nullptr;
  uint8_t hooks = 0;
  std::function<std::shared_ptr<Asset>()> makeAsset;
  std::vector<FieldDesc> fields;
  std::vector<MethodDesc> methods;

  const FieldDesc* FindField(const std::string& n) const;
  const MethodDesc* FindMethod(const std::string& n) const;
};
