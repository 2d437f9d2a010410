#pragma once
// The definition of RegisteredType (TypeInfoFwd.h), for the source of each registered type
// and for tests that register a type of their own.
#include <memory>
#include <type_traits>
#include <typeindex>

#include "platform/content/Asset.h"
#include "platform/content/TypeInfo.h"
#include "platform/scene/BehaviourHooks.h"
#include "platform/scene/Component.h"

template <class T>
std::type_index RegisteredType<T>::Id() {
  return std::type_index(typeid(T));
}

template <class T>
void RegisteredType<T>::Fill(TypeDesc& d) {
  if constexpr (std::is_base_of_v<Asset, T>) {
    d.isAsset = true;
    d.makeAsset = [] { return std::shared_ptr<Asset>(new T()); };
    d.fromAsset = [](Asset* a) -> void* { return static_cast<T*>(a); };
  } else {
    d.isAsset = false;
    d.makeComponent = [] { return std::unique_ptr<::Component>(new T()); };
    d.fromComponent = [](::Component* c) -> void* { return static_cast<T*>(c); };
    d.hooks = detail::HookFlags<T>();
  }
  if constexpr (requires(TypeInfo<T> & t) { T::Describe(t); }) {
    TypeInfo<T> info(d);
    T::Describe(info);
  }
}
