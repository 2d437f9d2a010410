#pragma once
// How each kind of serialised field reads from JSON, copies into an object copy, and
// writes back. Kinds: numbers, booleans, text, enums (by name), Vec2/Vec3/Quat/Color,
// references to objects and components (by path), assets (by file), templates
// ("@templates/x.json"), arrays of these, and SceneEvent bindings.
#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/content/Asset.h"
#include "platform/content/SceneEvent.h"
#include "platform/content/TypeDesc.h"
#include "platform/core/ContentError.h"
#include "platform/math/Math.h"
#include "platform/scene/Object.h"

class GameObject;
class Component;

/// What a field reader may ask of the loader. References resolve after every object
/// of the file exists, so readers register fix-ups with Defer.
class LoadContext {
 public:
  virtual ~LoadContext() = default;
  /// Throws a ContentError naming the file, object path, component and field.
  [[noreturn]] virtual void Fail(const std::string& message) const = 0;
  /// Runs `fixup` once all objects of the file exist, with this field's error context.
  virtual void Defer(std::function<void(LoadContext&)> fixup) = 0;
  /// An object by path within the current scope (scene or template instance).
  virtual GameObject* FindObject(const std::string& path) = 0;
  /// The root object of a template file (loaded once, never awake).
  virtual GameObject* Template(const std::string& file) = 0;
  /// A data asset of a registered type, loaded once.
  virtual std::shared_ptr<Asset> LoadAsset(const std::string& file, std::type_index type) = 0;
  virtual const EnumDesc* FindEnum(std::type_index type) const = 0;
  /// The method table entry of a component type, for event bindings.
  virtual const TypeDesc* FindType(const std::string& name) const = 0;
  virtual const TypeDesc* TypeOf(std::type_index type) const = 0;
};

/// Copying an object tree: maps each original object/component to its copy.
class CloneContext {
 public:
  std::unordered_map<const Object*, Object*> map;
  template <class T>
  T* Remap(T* p) const {
    if (!p) return nullptr;
    const Object* o;
    if constexpr (std::is_base_of_v<Object, T>) {
      o = p;
    } else {
      o = dynamic_cast<const Object*>(p);
    }
    auto it = map.find(o);
    if (it == map.end()) return p;
    if constexpr (std::is_base_of_v<Object, T>) {
      return static_cast<T*>(it->second);
    } else {
      return dynamic_cast<T*>(it->second);
    }
  }
};

// Resolves "path" or "@template.json" or "@template.json#Child/Path" to an object.
GameObject* ResolveObjectReference(const std::string& ref, LoadContext& ctx);
// The first component on `go` that casts to the wanted type, via `cast`.
void* FindComponentOn(GameObject* go, void* (*cast)(Component*));
std::string ObjectReferencePath(const Object* o);

template <class V, class = void>
struct FieldCodec;

// ---- numbers, booleans, text ----
template <class V>
struct FieldCodec<V, std::enable_if_t<std::is_arithmetic_v<V> && !std::is_same_v<V, bool>>> {
  static void Load(V& v, const nlohmann::json& j, LoadContext& ctx) {
    if (!j.is_number()) ctx.Fail("expected a number, got " + std::string(j.type_name()));
    if constexpr (std::is_integral_v<V>) {
      if (!j.is_number_integer() && !j.is_number_unsigned()) ctx.Fail("expected a whole number");
      const long long x = j.get<long long>();
      if (x < static_cast<long long>(std::numeric_limits<V>::min()) ||
          (x > 0 && static_cast<unsigned long long>(x) > std::numeric_limits<V>::max()))
        ctx.Fail("number out of range");
      v = static_cast<V>(x);
    } else {
      // 1e308 in a float field would be infinity: the same as a whole number too big.
      const double x = j.get<double>();
      if (!(x >= -static_cast<double>(std::numeric_limits<V>::max()) &&
            x <= static_cast<double>(std::numeric_limits<V>::max())))
        ctx.Fail("number out of range");
      v = static_cast<V>(x);
    }
  }
  static void Copy(V& d, const V& s, CloneContext&) { d = s; }
  static nlohmann::json Save(const V& v) { return v; }
};

template <>
struct FieldCodec<bool> {
  static void Load(bool& v, const nlohmann::json& j, LoadContext& ctx) {
    if (!j.is_boolean()) ctx.Fail("expected true or false, got " + std::string(j.type_name()));
    v = j.get<bool>();
  }
  static void Copy(bool& d, const bool& s, CloneContext&) { d = s; }
  static nlohmann::json Save(const bool& v) { return v; }
};

template <>
struct FieldCodec<std::string> {
  static void Load(std::string& v, const nlohmann::json& j, LoadContext& ctx) {
    if (!j.is_string()) ctx.Fail("expected text, got " + std::string(j.type_name()));
    v = j.get<std::string>();
  }
  static void Copy(std::string& d, const std::string& s, CloneContext&) { d = s; }
  static nlohmann::json Save(const std::string& v) { return v; }
};

// ---- enums, by registered name ----
template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
  static void Load(E& v, const nlohmann::json& j, LoadContext& ctx) {
    const EnumDesc* d = ctx.FindEnum(typeid(E));
    if (!d) ctx.Fail("enum type is not registered");
    if (!j.is_string()) ctx.Fail("expected the name of a " + d->name + " value");
    const std::string n = j.get<std::string>();
    for (auto& [name, value] : d->values) {
      if (name == n) {
        v = static_cast<E>(value);
        return;
      }
    }
    ctx.Fail("unknown " + d->name + " value '" + n + "'");
  }
  static void Copy(E& d, const E& s, CloneContext&) { d = s; }
  static nlohmann::json Save(const E& v) { return static_cast<long long>(v); }
};

// ---- vectors, rotations, colours ----
void LoadFloats(float* out, int n, const nlohmann::json& j, LoadContext& ctx);

template <>
struct FieldCodec<Vec2> {
  static void Load(Vec2& v, const nlohmann::json& j, LoadContext& ctx) {
    LoadFloats(&v.x, 2, j, ctx);
  }
  static void Copy(Vec2& d, const Vec2& s, CloneContext&) { d = s; }
  static nlohmann::json Save(const Vec2& v) { return {v.x, v.y}; }
};
template <>
struct FieldCodec<Vec3> {
  static void Load(Vec3& v, const nlohmann::json& j, LoadContext& ctx) {
    LoadFloats(&v.x, 3, j, ctx);
  }
  static void Copy(Vec3& d, const Vec3& s, CloneContext&) { d = s; }
  static nlohmann::json Save(const Vec3& v) { return {v.x, v.y, v.z}; }
};
/// A rotation: three Euler angles in degrees, or four numbers x, y, z, w.
template <>
struct FieldCodec<Quat> {
  static void Load(Quat& v, const nlohmann::json& j, LoadContext& ctx);
  static void Copy(Quat& d, const Quat& s, CloneContext&) { d = s; }
  static nlohmann::json Save(const Quat& v) { return {v.x, v.y, v.z, v.w}; }
};
/// A colour: [r, g, b] or [r, g, b, a] in 0..1, or "#rrggbb" / "#rrggbbaa".
template <>
struct FieldCodec<Color> {
  static void Load(Color& v, const nlohmann::json& j, LoadContext& ctx);
  static void Copy(Color& d, const Color& s, CloneContext&) { d = s; }
  static nlohmann::json Save(const Color& v) { return {v.r, v.g, v.b, v.a}; }
};

// ---- references to objects, components and interfaces ----
template <class T>
struct FieldCodec<Ref<T>> {
  static void Load(Ref<T>& v, const nlohmann::json& j, LoadContext& ctx) {
    if (j.is_null()) {
      v.Reset();
      return;
    }
    if (!j.is_string()) ctx.Fail("expected an object path");
    const std::string path = j.get<std::string>();
    Ref<T>* target = &v;
    ctx.Defer([target, path](LoadContext& c) {
      GameObject* go = ResolveObjectReference(path, c);
      if constexpr (std::is_same_v<T, GameObject>) {
        *target = go;
      } else {
        void* comp = FindComponentOn(go, &CastTo);
        if (!comp) c.Fail("object '" + path + "' has no component of the field's type");
        *target = static_cast<T*>(comp);
      }
    });
  }
  static void Copy(Ref<T>& d, const Ref<T>& s, CloneContext& ctx) { d = ctx.Remap(s.Get()); }
  static nlohmann::json Save(const Ref<T>& v) {
    if (!v) return nullptr;
    return ObjectReferencePath(dynamic_cast<const Object*>(v.Get()));
  }
  static void* CastTo(Component* c) { return dynamic_cast<T*>(c); }
};

// ---- data assets ----
template <class T>
struct FieldCodec<std::shared_ptr<T>, std::enable_if_t<std::is_base_of_v<Asset, T>>> {
  static void Load(std::shared_ptr<T>& v, const nlohmann::json& j, LoadContext& ctx) {
    if (j.is_null()) {
      v.reset();
      return;
    }
    if (!j.is_string()) ctx.Fail("expected the file of an asset");
    v = std::dynamic_pointer_cast<T>(ctx.LoadAsset(j.get<std::string>(), typeid(T)));
    if (!v) ctx.Fail("asset '" + j.get<std::string>() + "' is not of the field's type");
  }
  static void Copy(std::shared_ptr<T>& d, const std::shared_ptr<T>& s, CloneContext&) { d = s; }
  static nlohmann::json Save(const std::shared_ptr<T>& v) {
    if (!v) return nullptr;
    return v->AssetPath();
  }
};

// ---- arrays ----
template <class V>
struct FieldCodec<std::vector<V>> {
  static void Load(std::vector<V>& v, const nlohmann::json& j, LoadContext& ctx) {
    if (!j.is_array()) ctx.Fail("expected a list");
    // Elements may register fix-ups that point into the vector: size it once.
    v.clear();
    v.resize(j.size());
    for (size_t i = 0; i < j.size(); ++i) FieldCodec<V>::Load(v[i], j[i], ctx);
  }
  static void Copy(std::vector<V>& d, const std::vector<V>& s, CloneContext& ctx) {
    d.clear();
    d.resize(s.size());
    for (size_t i = 0; i < s.size(); ++i) FieldCodec<V>::Copy(d[i], s[i], ctx);
  }
  static nlohmann::json Save(const std::vector<V>& v) {
    nlohmann::json a = nlohmann::json::array();
    for (const auto& e : v) a.push_back(FieldCodec<V>::Save(e));
    return a;
  }
};

// ---- scene events: bindings to registered methods ----
/// Looks up `method` on `type` that accepts the given signature, or one with no
/// arguments; fails the load otherwise. Sets `takesArgs`.
const MethodDesc* BindSceneMethod(LoadContext& ctx, const std::string& component,
                                  const std::string& method, std::type_index signature,
                                  bool& takesArgs, Component*& target, GameObject* go);

template <class... Args>
struct FieldCodec<SceneEvent<Args...>> {
  using E = SceneEvent<Args...>;
  static void Load(E& v, const nlohmann::json& j, LoadContext& ctx) {
    if (!j.is_array()) ctx.Fail("expected a list of {target, component, method}");
    v.Clear();
    for (const auto& b : j) {
      if (!b.is_object() || !b.contains("target") || !b.contains("component") ||
          !b.contains("method") || !b["target"].is_string() || !b["component"].is_string() ||
          !b["method"].is_string())
        ctx.Fail("each binding needs text \"target\", \"component\" and \"method\"");
      for (auto it = b.begin(); it != b.end(); ++it) {
        if (it.key() != "target" && it.key() != "component" && it.key() != "method")
          ctx.Fail("unknown binding key '" + it.key() + "'");
      }
      v.Bindings().push_back({});
      const size_t index = v.Bindings().size() - 1;
      const std::string target = b["target"], comp = b["component"], method = b["method"];
      E* ev = &v;
      ctx.Defer([ev, index, target, comp, method](LoadContext& c) {
        GameObject* go = ResolveObjectReference(target, c);
        Component* tc = nullptr;
        bool takesArgs = false;
        const MethodDesc* m =
            BindSceneMethod(c, comp, method, typeid(void(Args...)), takesArgs, tc, go);
        auto& binding = ev->Bindings()[index];
        binding.target = tc;
        binding.method = m;
        binding.takesArgs = takesArgs;
      });
    }
  }
  static void Copy(E& d, const E& s, CloneContext& ctx) {
    d.Clear();
    for (const auto& b : s.Bindings()) {
      auto nb = b;
      nb.target = ctx.Remap(b.target.Get());
      d.Bindings().push_back(nb);
    }
  }
  static nlohmann::json Save(const E& v) {
    nlohmann::json a = nlohmann::json::array();
    for (const auto& b : v.Bindings()) {
      if (!b.target || !b.method) continue;
      a.push_back({{"target", ObjectReferencePath(b.target.Get())}, {"method", b.method->name}});
    }
    return a;
  }
};

/// Fails unless `v` (each component of a vector, the length of a list) lies in `range`.
template <class V>
void CheckFieldRange(const V& v, const FieldRange& range, LoadContext& ctx) {
  auto number = [](double x) {
    char b[32];
    std::snprintf(b, sizeof b, "%g", x);
    return std::string(b);
  };
  if constexpr (std::is_integral_v<V> && !std::is_same_v<V, bool>) {
    if (!range.Holds(static_cast<double>(v)))
      ctx.Fail("must be " + range.Text() + ", got " + std::to_string(v));
  } else if constexpr (std::is_floating_point_v<V>) {
    if (!range.Holds(static_cast<double>(v)))
      ctx.Fail("must be " + range.Text() + ", got " + number(static_cast<double>(v)));
  } else if constexpr (std::is_same_v<V, Vec2> || std::is_same_v<V, Vec3>) {
    for (int i = 0; i < V::length(); ++i)
      if (!range.Holds(static_cast<double>(v[i])))
        ctx.Fail("each number must be " + range.Text() + ", got " +
                 number(static_cast<double>(v[i])));
  } else {
    if (!range.Holds(static_cast<double>(v.size())))
      ctx.Fail("must have a length " + range.Text() + ", got " + std::to_string(v.size()));
  }
}
