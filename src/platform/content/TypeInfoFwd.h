#pragma once
// The name TypeInfo, for the Describe functions that component and asset headers
// declare; the sources that define them include platform/content/TypeInfo.h.
#include <typeindex>

struct TypeDesc;

template <class T>
class TypeInfo;

/// What the registry reads from a type's definition: its identity, and its factory, casts,
/// per-frame hooks and Describe written into its description. Defined in RegisteredType.h;
/// a registered type's source instantiates it beside Describe
/// (`template struct RegisteredType<CarPlayer>;`), so that registering the type needs
/// only its name: a Register*Types file declares `class CarPlayer;` and includes nothing of it.
template <class T>
struct RegisteredType {
  static std::type_index Id();
  static void Fill(TypeDesc& d);
};
