#pragma once
// Which per-frame hooks a component type overrides, read from the type alone, so the
// runtime visits only behaviours that have something to do each frame. Needs no more
// than the name Behaviour: GameObject and the registry use it without its definition.
#include <cstdint>
#include <type_traits>

class Behaviour;

enum BehaviourHook : uint8_t { kUpdateHook = 1, kLateUpdateHook = 2, kFixedUpdateHook = 4 };

namespace detail {
// Whether T overrides a per-frame hook. A hook declared non-public in T can only be
// an override (Behaviour's are public), so an inaccessible one counts as overridden.
template <class T>
constexpr uint8_t HookFlags() {
  uint8_t f = 0;
  if constexpr (std::is_base_of_v<Behaviour, T>) {
    if constexpr (requires { &T::Update; }) {
      if (!std::is_same_v<decltype(&T::Update), void (Behaviour::*)()>) f |= kUpdateHook;
    } else {
      f |= kUpdateHook;
    }
    if constexpr (requires { &T::LateUpdate; }) {
      if (!std::is_same_v<decltype(&T::LateUpdate), void (Behaviour::*)()>) f |= kLateUpdateHook;
    } else {
      f |= kLateUpdateHook;
    }
    if constexpr (requires { &T::FixedUpdate; }) {
      if (!std::is_same_v<decltype(&T::FixedUpdate), void (Behaviour::*)()>) f |= kFixedUpdateHook;
    } else {
      f |= kFixedUpdateHook;
    }
  }
  return f;
}
}  // namespace detail
