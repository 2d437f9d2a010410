#pragma once
// Events: a list of callbacks raised by their owner. Subscribing returns a token;
// the subscriber keeps it and resets it (or lets it go out of scope) to unsubscribe.
// Raising is safe while handlers subscribe or unsubscribe.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class Subscription {
 public:
  Subscription() = default;
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;
  Subscription(Subscription&& o) noexcept : _remove(std::move(o._remove)) { o._remove = nullptr; }
  Subscription& operator=(Subscription&& o) noexcept {
    if (this != &o) {
      Reset();
      _remove = std::move(o._remove);
      o._remove = nullptr;
    }
    return *this;
  }
  ~Subscription() { Reset(); }
  /// Removes the subscription; nothing happens when there is none.
  void Reset() {
    if (_remove) {
      auto r = std::move(_remove);
      _remove = nullptr;
      r();
    }
  }
  bool Active() const { return static_cast<bool>(_remove); }

 private:
  template <class...>
  friend class Event;
  explicit Subscription(std::function<void()> remove) : _remove(std::move(remove)) {}
  std::function<void()> _remove;
};

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  Event() : _state(std::make_shared<State>()) {}
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  /// Adds a handler; it stays until the returned token is reset or destroyed.
  [[nodiscard]] Subscription Subscribe(Handler handler) {
    const uint64_t id = ++_state->nextId;
    _state->handlers.push_back({id, std::make_shared<Handler>(std::move(handler))});
    std::weak_ptr<State> weak = _state;
    return Subscription([weak, id] {
      if (auto s = weak.lock()) s->Remove(id);
    });
  }

  /// Calls every handler subscribed when the call began, unless removed meanwhile.
  void Invoke(Args... args) {
    auto state = _state;  // survives the owner being destroyed by a handler
    std::vector<std::pair<uint64_t, std::shared_ptr<Handler>>> snapshot = state->handlers;
    for (auto& [id, h] : snapshot) {
      if (state->Contains(id)) (*h)(args...);
    }
  }

  size_t HandlerCount() const { return _state->handlers.size(); }
  void Clear() { _state->handlers.clear(); }

 private:
  struct State {
    uint64_t nextId = 0;
    std::vector<std::pair<uint64_t, std::shared_ptr<Handler>>> handlers;
    void Remove(uint64_t id) {
      for (auto it = handlers.begin(); it != handlers.end(); ++it) {
        if (it->first == id) {
          handlers.erase(it);
          return;
        }
      }
    }
    bool Contains(uint64_t id) const {
      for (auto& h : handlers)
        if (h.first == id) return true;
      return false;
    }
  };
  std::shared_ptr<State> _state;
};
