#pragma once
// A body moved by the physics world: dynamic (forces, gravity, contacts move it and it
// writes its pose to its transform after each step) or kinematic (it follows its
// transform and pushes dynamic bodies). Its colliders are those on its object and on
// children without a rigid body of their own.
#include <cstdint>
#include <nlohmann/json_fwd.hpp>

#include "platform/math/Math.h"
#include "platform/scene/Behaviour.h"

template <class T>
class TypeInfo;
template <class V, class E>
struct FieldCodec;
class LoadContext;
class CloneContext;
struct PhysicsActor;

/// Per-axis locks on a body's motion, in world axes. Combine with |.
enum class RigidbodyConstraints : uint32_t {
  None = 0,
  FreezePositionX = 1u << 1,
  FreezePositionY = 1u << 2,
  FreezePositionZ = 1u << 3,
  FreezeRotationX = 1u << 4,
  FreezeRotationY = 1u << 5,
  FreezeRotationZ = 1u << 6,
  FreezePosition = (1u << 1) | (1u << 2) | (1u << 3),
  FreezeRotation = (1u << 4) | (1u << 5) | (1u << 6),
  FreezeAll = FreezePosition | FreezeRotation,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<uint32_t>(a) & static_cast<uint32_t>(b));
}
constexpr bool HasAny(RigidbodyConstraints a, RigidbodyConstraints b) {
  return (static_cast<uint32_t>(a) & static_cast<uint32_t>(b)) != 0;
}

/// In scene files: one name ("FreezeAll") or an array of names.
template <>
struct FieldCodec<RigidbodyConstraints, void> {
  static void Load(RigidbodyConstraints& v, const nlohmann::json& j, LoadContext& ctx);
  static void Copy(RigidbodyConstraints& d, const RigidbodyConstraints& s, CloneContext&) { d = s; }
  static nlohmann::json Save(const RigidbodyConstraints& v);
};

/// How AddForce/AddTorque read their argument.
enum class ForceMode {
  Force,           ///< Mass-scaled, over the step (newtons, newton metres).
  Acceleration,    ///< Over the step, ignoring mass.
  Impulse,         ///< Mass-scaled, at once.
  VelocityChange,  ///< At once, ignoring mass.
};

class Rigidbody : public Behaviour {
 public:
  ~Rigidbody() override;

  float Mass() const { return _mass; }
  void SetMass(float mass);  ///< Clamped to at least 1e-4.
  float Drag() const { return _drag; }
  void SetDrag(float drag) { _drag = drag < 0 ? 0 : drag; }
  float AngularDrag() const { return _angularDrag; }
  void SetAngularDrag(float drag) { _angularDrag = drag < 0 ? 0 : drag; }
  bool UseGravity() const { return _useGravity; }
  void SetUseGravity(bool use);
  bool IsKinematic() const { return _isKinematic; }
  /// Turning a kinematic body dynamic starts it at rest.
  void SetIsKinematic(bool kinematic);
  RigidbodyConstraints Constraints() const { return _constraints; }
  void SetConstraints(RigidbodyConstraints constraints);
  /// Cap on the spin rate, radians per second.
  float MaxAngularVelocity() const { return _maxAngularVelocity; }
  void SetMaxAngularVelocity(float radPerSec) {
    _maxAngularVelocity = radPerSec < 0 ? 0 : radPerSec;
  }

  /// World velocity, units per second.
  Vec3 Velocity() const;
  void SetVelocity(Vec3 velocity);
  /// World angular velocity, radians per second.
  Vec3 AngularVelocity() const;
  void SetAngularVelocity(Vec3 angularVelocity);

  /// A world force, applied at the centre during the next step.
  void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);
  /// A world torque, applied during the next step.
  void AddTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
  /// A torque given in the body's local axes.
  void AddRelativeTorque(Vec3 torque, ForceMode mode = ForceMode::Force);

  /// The body's world pose (its transform's).
  Vec3 Position() const;
  Quat Rotation() const;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  static void Describe(TypeInfo<Rigidbody>& t);

 private:
  friend class PhysicsWorld;
  float _mass = 1;             // kilograms
  float _drag = 0;             // per second
  float _angularDrag = 0.05f;  // per second
  bool _useGravity = true;
  bool _isKinematic = false;
  RigidbodyConstraints _constraints = RigidbodyConstraints::None;
  float _maxAngularVelocity = 7;  // radians per second

  PhysicsActor* _actor = nullptr;
  Vec3 _velocity{0.0f};         // kept while out of the world
  Vec3 _angularVelocity{0.0f};  // kept while out of the world
  Vec3 _force{0.0f};            // accumulated for the next step: world, per second
  Vec3 _torque{0.0f};
  Vec3 _deltaV{0.0f};  // accumulated instant velocity changes
  Vec3 _deltaW{0.0f};
  Vec3 _impulse{0.0f};  // accumulated mass-scaled instant changes
  Vec3 _angularImpulse{0.0f};
};
