#pragma once
// A callback list bound in scene files: each entry names a target object, a component
// type on it and one of that type's registered methods. The owning component raises it.
//
//   "OnCardIn": [{"target": "Canvas/Panel", "component": "TweenCard", "method": "CardOut"}]
//
// Scene files fill it through its field kind (FieldCodec.h); this header needs no JSON.
#include <any>
#include <functional>
#include <string>
#include <vector>

#include "platform/content/TypeDesc.h"
#include "platform/scene/Object.h"

class Component;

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
  void AddListener(std::function<void(Args...)> fn) {
    _bindings.push_back({{}, nullptr, false, std::move(fn)});
  }
  void Clear() { _bindings.clear(); }
  size_t Count() const { return _bindings.size(); }
  std::vector<Binding>& Bindings() { return _bindings; }
  const std::vector<Binding>& Bindings() const { return _bindings; }

 private:
  std::vector<Binding> _bindings;
};
