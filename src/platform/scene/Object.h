#pragma once
// Base of everything a scene holds (objects, components) and the weak handle `Ref<T>`
// that the game uses to point at them: a Ref reads as null once its target is destroyed.
#include <cstdint>
#include <memory>
#include <type_traits>

/// Shared between an object and every Ref to it; cleared when the object is destroyed.
struct LifeBlock {
  bool alive = true;
};

class Object {
 public:
  Object() : _life(std::make_shared<LifeBlock>()), _id(++s_nextId) {}
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() { _life->alive = false; }

  /// False once destroyed (a deferred destroy counts from the end of its frame).
  bool IsAlive() const { return _life->alive; }
  /// A unique number per object, in creation order.
  uint64_t InstanceId() const { return _id; }
  const std::shared_ptr<LifeBlock>& Life() const { return _life; }

 protected:
  void MarkDead() { _life->alive = false; }

 private:
  std::shared_ptr<LifeBlock> _life;
  uint64_t _id;
  static inline uint64_t s_nextId = 0;
};

/// Weak handle to an Object or to an interface an Object implements.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) { Assign(p); }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& o) {
    Assign(o.Get());
  }

  /// The target, or nullptr once it is destroyed (or when never set).
  T* Get() const { return (_life && _life->alive) ? _ptr : nullptr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  operator T*() const { return Get(); }

  bool operator==(std::nullptr_t) const { return Get() == nullptr; }
  template <class U>
  bool operator==(const Ref<U>& o) const {
    return Get() == o.Get();
  }
  bool operator==(const T* p) const { return Get() == p; }

  void Reset() {
    _life.reset();
    _ptr = nullptr;
  }

 private:
  void Assign(T* p) {
    _ptr = p;
    _life.reset();
    if (!p) return;
    const Object* o;
    if constexpr (std::is_base_of_v<Object, T>) {
      o = static_cast<const Object*>(p);
    } else {
      o = dynamic_cast<const Object*>(p);
    }
    if (o)
      _life = o->Life();
    else
      _ptr = nullptr;
  }

  std::shared_ptr<LifeBlock> _life;
  T* _ptr = nullptr;
};
