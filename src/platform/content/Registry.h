#pragma once
// The type registry: component and asset types register their name, factory,
// serialised fields and callable methods once (a Describe function next to the
// class), so scene files can create, fill and wire them.
//
//   void CarPlayer::Describe(TypeInfo<CarPlayer>& t) {
//     t.Field("_speedMultiplier", &CarPlayer::_speedMultiplier);
//     t.Method("ReturnFromPitStop", &CarPlayer::ReturnFromPitStop);
//   }
//   registry.Component<CarPlayer>("CarPlayer");
#include <any>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/content/FieldCodec.h"
#include "platform/content/SceneEvent.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"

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

template <class T>
class TypeInfo {
 public:
  explicit TypeInfo(TypeDesc& d) : _d(d) {}

  /// A serialised field: scene files set it by name; copies of objects copy it.
  template <class C, class V>
  TypeInfo& Field(const char* name, V C::*member) {
    FieldDesc f;
    f.name = name;
    f.load = [member](void* obj, const nlohmann::json& j, LoadContext& ctx) {
      FieldCodec<V>::Load(static_cast<T*>(obj)->*member, j, ctx);
    };
    f.copy = [member](void* dst, const void* src, CloneContext& ctx) {
      FieldCodec<V>::Copy(static_cast<T*>(dst)->*member, static_cast<const T*>(src)->*member, ctx);
    };
    f.save = [member](const void* obj) {
      return FieldCodec<V>::Save(static_cast<const T*>(obj)->*member);
    };
    for (auto& existing : _d.fields) {
      if (existing.name == f.name) {
        existing = std::move(f);  // a subclass re-describing a base field
        return *this;
      }
    }
    _d.fields.push_back(std::move(f));
    return *this;
  }

  /// A serialised number, vector or list with the values it may take: a file giving any
  /// other is refused, naming the file, object, component and field.
  template <class C, class V>
  TypeInfo& Field(const char* name, V C::*member, FieldRange range) {
    Field(name, member);
    FieldDesc& f = *FindLast(name);
    f.range = range;
    f.load = [member, range](void* obj, const nlohmann::json& j, LoadContext& ctx) {
      V& v = static_cast<T*>(obj)->*member;
      FieldCodec<V>::Load(v, j, ctx);
      CheckFieldRange(v, range, ctx);
    };
    return *this;
  }

  /// A method that scene-configured events (SceneEvent) may call.
  template <class C, class... A>
  TypeInfo& Method(const char* name, void (C::*fn)(A...)) {
    MethodDesc m;
    m.name = name;
    m.signature = std::type_index(typeid(void(std::decay_t<A>...)));
    m.invoker = std::function<void(Component*, std::decay_t<A>...)>(
        [fn](Component* c, std::decay_t<A>... args) { (static_cast<T*>(c)->*fn)(args...); });
    _d.methods.push_back(std::move(m));
    return *this;
  }

 private:
  FieldDesc* FindLast(const std::string& name) {
    for (auto& f : _d.fields)
      if (f.name == name) return &f;
    return nullptr;
  }
  TypeDesc& _d;
};

class Registry {
 public:
  /// The registry the program and tests use.
  static Registry& Global();

  /// Registers a component type; calls T::Describe(TypeInfo<T>&) when T has one.
  template <class T>
  TypeDesc& Component(const std::string& name) {
    TypeDesc& d = Add(name, typeid(T));
    d.isAsset = false;
    d.makeComponent = [] { return std::unique_ptr<::Component>(new T()); };
    d.fromComponent = [](::Component* c) -> void* { return static_cast<T*>(c); };
    d.hooks = detail::HookFlags<T>();
    Describe<T>(d);
    return d;
  }

  /// Registers a data-asset type (derives from Asset).
  template <class T>
  TypeDesc& AssetType(const std::string& name) {
    TypeDesc& d = Add(name, typeid(T));
    d.isAsset = true;
    d.makeAsset = [] { return std::shared_ptr<Asset>(new T()); };
    d.fromAsset = [](Asset* a) -> void* { return static_cast<T*>(a); };
    Describe<T>(d);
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
  template <class T>
  static void Describe(TypeDesc& d) {
    if constexpr (requires(TypeInfo<T> & t) { T::Describe(t); }) {
      TypeInfo<T> info(d);
      T::Describe(info);
    }
  }
  TypeDesc& Add(const std::string& name, std::type_index type);

  std::map<std::string, std::unique_ptr<TypeDesc>> _byName;
  std::map<std::type_index, TypeDesc*> _byType;
  std::map<std::type_index, EnumDesc> _enums;
};
