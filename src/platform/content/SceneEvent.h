#pragma once
// A callback list bound in scene files: each entry names a target object, a component
// type on it and one of that type's registered methods. The owning component raises it.
//
//   "OnCardIn": [{"target": "Canvas/Panel", "component": "TweenCard", "method": "CardOut"}]
#include <any>
#include <functional>
#include <string>
#include <vector>

#include "platform/content/FieldCodec.h"
#include "platform/scene/Component.h"

/// Looks up `method` on `type` that accepts the given signature, or one with no
/// arguments; fails the load otherwise. Sets `takesArgs`.
const MethodDesc* BindSceneMethod(LoadContext& ctx, const std::string& component,
                                  const std::string& method, std::type_index signature,
                                  bool& takesArgs, Component*& target, GameObject* go);

template <class... Args>
class SceneEvent {
 public:
  struct Binding {
    Ref<Component> target;
    const MethodDesc* method = nullptr;
    bool takesArgs = false;
    std::function<void(Args...)> code;  // a listener added in code
  };

  /// Calls every bound method whose target still exists, in order.
  void Invoke(Args... args) const {
    const auto bindings = _bindings;  // a handler may rebind
    for (const auto& b : bindings) {
      if (b.code) {
        b.code(args...);
        continue;
      }
      Component* c = b.target.Get();
      if (!c || !b.method) continue;
      if (b.takesArgs) {
        std::any_cast<const std::function<void(Component*, Args...)>&>(b.method->invoker)(c,
                                                                                         args...);
      } else {
        std::any_cast<const std::function<void(Component*)>&>(b.method->invoker)(c);
      }
    }
  }
  /// Adds a listener from code (tests, tools).
  void AddListener(std::function<void(Args...)> fn) { _bindings.push_back({{}, nullptr, false, std::move(fn)}); }
  void Clear() { _bindings.clear(); }
  size_t Count() const { return _bindings.size(); }
  std::vector<Binding>& Bindings() { return _bindings; }
  const std::vector<Binding>& Bindings() const { return _bindings; }

 private:
  std::vector<Binding> _bindings;
};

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
