#pragma once
// The type registry: component and asset types register their name, factory,
// serialised fields and callable methods once (a Describe function next to the
// class, see TypeInfo.h), so scene files can create, fill and wire them.
//
//   registry.Component<CarPlayer>("CarPlayer");
//
// Included where types are registered and looked up; a component's own header needs
// only TypeInfoFwd.h, its source TypeInfo.h and RegisteredType.h.
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>

#include "platform/content/TypeDesc.h"
#include "platform/content/TypeInfo.h"

class GameObject;

class Registry {
 public:
  /// The registry the program and tests use.
  static Registry& Global();

  /// Registers a component type; calls T::Describe(TypeInfo<T>&) when T has one. Needs
  /// only the name T where T's source instantiates RegisteredType<T> (TypeInfoFwd.h).
  template <class T>
  TypeDesc& Component(const std::string& name) {
    TypeDesc& d = Add(name, RegisteredType<T>::Id());
    RegisteredType<T>::Fill(d);
    return d;
  }

  /// Registers a data-asset type (derives from Asset), as Component does.
  template <class T>
  TypeDesc& AssetType(const std::string& name) {
    TypeDesc& d = Add(name, RegisteredType<T>::Id());
    RegisteredType<T>::Fill(d);
    return d;
  }

  /// Registers the names of an enum's values for scene files.
  template <class E>
  void Enum(const std::string& name, std::initializer_list<std::pair<const char*, E>> values) {
    EnumDesc& e = _enums[std::type_index(typeid(E))];
    e.name = name;
    e.values.clear();
    for (auto& [n, v] : values) e.values.emplace_back(n, static_cast<long long>(v));
  }

  const TypeDesc* Find(const std::string& name) const;
  const TypeDesc* Find(std::type_index type) const;
  const EnumDesc* FindEnum(std::type_index type) const;

  /// Adds a registered component by type name to an object (no lifecycle yet).
  ::Component* Create(const TypeDesc& type, GameObject* go) const;

 private:
  TypeDesc& Add(const std::string& name, std::type_index type);

  std::map<std::string, std::unique_ptr<TypeDesc>> _byName;
  std::map<std::type_index, TypeDesc*> _byType;
  std::map<std::type_index, EnumDesc> _enums;
};
