#pragma once
// Waiting routines: C++20 coroutines that a behaviour starts and the runtime resumes
// once per frame after Update. Inside: co_await Wait(s), WaitRealtime(s), NextFrame(),
// Until(predicate).
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>
#include "platform/scene/Coroutine.h"

class Routine {
 public:
  struct promise_type {
    enum class WaitKind { None, Frame, GameTime, RealTime, Until };
    WaitKind kind = WaitKind::None;
    double until = 0;
    long frame = 0;
    std::function<bool()> predicate;

    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : _h(h) {}
  Routine(Routine&& o) noexcept : _h(std::exchange(o._h, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (_h) _h.destroy();
      _h = std::exchange(o._h, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  ~Routine() {
    if (_h) _h.destroy();
  }
  Handle Release() { return std::exchange(_h, {}); }

 private:
  Handle _h;
};

/// Identifies a started routine, for StopRoutine.
struct RoutineHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
};

/// A running routine as a behaviour holds it.
struct RoutineSlot {
  uint64_t id = 0;
  Routine::Handle handle;
};

namespace routine_detail {
struct Awaiter {
  Routine::promise_type::WaitKind kind;
  double amount = 0;
  std::function<bool()> predicate;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h);
  void await_resume() const noexcept {}
};
}  // namespace routine_detail

/// Waits `seconds` of game time (scaled; pauses while the time scale is 0).
inline routine_detail::Awaiter Wait(double seconds) {
  return {Routine::promise_type::WaitKind::GameTime, seconds, {}};
}
/// Waits `seconds` of real time.
inline routine_detail::Awaiter WaitRealtime(double seconds) {
  return {Routine::promise_type::WaitKind::RealTime, seconds, {}};
}
/// Waits until the next frame's routine pass.
inline routine_detail::Awaiter NextFrame() {
  return {Routine::promise_type::WaitKind::Frame, 0, {}};
}
/// Waits until `predicate` returns true (checked once per frame, from the next frame).
/// Pass a named callable: GCC 12 destroys a capturing lambda written inside the co_await
/// expression twice (its captures are released one time too many).
inline routine_detail::Awaiter Until(std::function<bool()> predicate) {
  return {Routine::promise_type::WaitKind::Until, 0, std::move(predicate)};
}
