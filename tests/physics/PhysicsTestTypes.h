#pragma once
// Test components for the physics tests: a probe that records every trigger and contact
// callback it hears, and a mover that drives its object at a set velocity each step.
#include <string>

#include "platform/content/RegisteredType.h"
#include "platform/content/Registry.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"
#include "support/SceneTestContext.h"

class ContactProbe : public Behaviour {
 public:
  void OnTriggerEnter(Collider* other) override { Note("TriggerEnter", other); }
  void OnTriggerStay(Collider* other) override { Note("TriggerStay", other); }
  void OnTriggerExit(Collider* other) override { Note("TriggerExit", other); }
  void OnCollisionEnter(const Collision& c) override {
    Note("CollisionEnter", c.collider);
    lastCollision = c;
  }
  void OnCollisionStay(const Collision& c) override {
    Note("CollisionStay", c.collider);
    lastStay = c;
  }
  void OnCollisionExit(const Collision& c) override { Note("CollisionExit", c.collider); }

  Collision lastCollision;
  Collision lastStay;

 private:
  void Note(const char* what, Collider* other) {
    SceneTestContext::Record(gameObject()->Name() + ":" + what + ":" +
                             (other ? other->gameObject()->Name() : "?"));
  }
};

class TestMover : public Behaviour {
 public:
  void FixedUpdate() override { transform()->Translate(_velocity * Time::FixedDeltaTime()); }
  static void Describe(TypeInfo<TestMover>& t) { t.Field("_velocity", &TestMover::_velocity); }
  Vec3 _velocity{0.0f};  // units per second
};

inline void RegisterPhysicsTestTypes() {
  Registry::Global().Component<ContactProbe>("ContactProbe");
  Registry::Global().Component<TestMover>("TestMover");
}

/// The recorded events that start with `prefix`, in order.
inline std::vector<std::string> EventsOf(const std::string& prefix) {
  std::vector<std::string> out;
  for (const auto& e : SceneTestContext::Events())
    if (e.rfind(prefix, 0) == 0) out.push_back(e);
  return out;
}
