#pragma once
// The JSON-facing half of the registry: what a type's Describe function (next to the
// class) declares, its serialised fields and callable methods, with the readers and
// writers of each field's kind (FieldCodec.h).
//
//   void CarPlayer::Describe(TypeInfo<CarPlayer>& t) {
//     t.Field("_speedMultiplier", &CarPlayer::_speedMultiplier);
//     t.Method("ReturnFromPitStop", &CarPlayer::ReturnFromPitStop);
//   }
#include <functional>
#include <nlohmann/json.hpp>
#include <type_traits>
#include <typeindex>
#include <utility>

#include "platform/content/FieldCodec.h"
#include "platform/content/TypeDesc.h"
#include "platform/content/TypeInfoFwd.h"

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
    for (FieldDesc& f : _d.fields) {
      if (f.name != name) continue;
      f.range = range;
      f.load = [member, range](void* obj, const nlohmann::json& j, LoadContext& ctx) {
        V& v = static_cast<T*>(obj)->*member;
        FieldCodec<V>::Load(v, j, ctx);
        CheckFieldRange(v, range, ctx);
      };
    }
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
  TypeDesc& _d;
};
