/*
 * Holds a body's settings and motion state for the physics world, and converts its constraint
 * flags to and from scene files. Enabling adds the body to the world; disabling or destroying it
 * takes it out. Changes to mass, gravity, the kinematic flag and constraints are passed on through
 * RefreshBody, while forces and torques gather in accumulators until the next step. A velocity
 * that is set is both stored here and handed to the world, whose value is read back while an actor
 * exists.
 */
#include "platform/physics/Rigidbody.h"

#include <cmath>

#include "platform/content/RegisteredType.h"
#include "platform/content/TypeInfo.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"

namespace {
bool Finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Load looks names up here and Save searches it for an exact value first, so combined values such
// as FreezeAll need their own entries.
constexpr std::pair<const char*, RigidbodyConstraints> kConstraintNames[] = {
    {"None", RigidbodyConstraints::None},
    {"FreezePositionX", RigidbodyConstraints::FreezePositionX},
    {"FreezePositionY", RigidbodyConstraints::FreezePositionY},
    {"FreezePositionZ", RigidbodyConstraints::FreezePositionZ},
    {"FreezeRotationX", RigidbodyConstraints::FreezeRotationX},
    {"FreezeRotationY", RigidbodyConstraints::FreezeRotationY},
    {"FreezeRotationZ", RigidbodyConstraints::FreezeRotationZ},
    {"FreezePosition", RigidbodyConstraints::FreezePosition},
    {"FreezeRotation", RigidbodyConstraints::FreezeRotation},
    {"FreezeAll", RigidbodyConstraints::FreezeAll},
};
}  // namespace

// A plain string replaces the value with one flag set; an array ORs its names together, so an
// empty array means None.
void FieldCodec<RigidbodyConstraints, void>::Load(RigidbodyConstraints& v, const nlohmann::json& j,
                                                  LoadContext& ctx) {
  auto one = [&](const nlohmann::json& e) -> RigidbodyConstraints {
    if (!e.is_string()) ctx.Fail("expected a RigidbodyConstraints name, got " + e.dump());
    for (const auto& [name, value] : kConstraintNames)
      if (e.get<std::string>() == name) return value;
    ctx.Fail("unknown RigidbodyConstraints value " + e.dump());
    return RigidbodyConstraints::None;  // not reached: Fail throws
  };
  if (j.is_array()) {
    // Cleared first so the names in the file do not add to flags already in v.
    v = RigidbodyConstraints::None;
    for (const auto& e : j) v = v | one(e);
  } else {
    v = one(j);
  }
}

// A value with its own name is saved as that string. Anything else becomes an array of single-axis
// names: X and Y position locks are 2 | 4 = 6, which matches no entry, so both names are listed.
nlohmann::json FieldCodec<RigidbodyConstraints, void>::Save(const RigidbodyConstraints& v) {
  for (const auto& [name, value] : kConstraintNames)
    if (value == v) return name;
  nlohmann::json out = nlohmann::json::array();
  for (const auto& [name, value] : kConstraintNames) {
    const auto bits = static_cast<uint32_t>(value);
    // Keeps single-bit entries only: FreezePosition is 14, and 14 & 13 = 12 is not zero, so it is
    // skipped and its axes are not listed twice.
    if (bits && (bits & (bits - 1)) == 0 && HasAny(v, value)) out.push_back(name);
  }
  return out;
}

// The actor check means that destroying a body which never entered the world does not reach for
// the world at all.
Rigidbody::~Rigidbody() {
  if (_actor) PhysicsWorld::Get().RemoveBody(this);
}

void Rigidbody::OnEnable() { PhysicsWorld::Get().AddBody(this); }
void Rigidbody::OnDisable() { PhysicsWorld::Get().RemoveBody(this); }
void Rigidbody::OnDestroy() { PhysicsWorld::Get().RemoveBody(this); }

void Rigidbody::SetMass(float mass) {
  _mass = mass > 1e-4f ? mass : 1e-4f;  // NaN too
  PhysicsWorld::Get().RefreshBody(this);
}

void Rigidbody::SetUseGravity(bool use) {
  if (use == _useGravity) return;
  _useGravity = use;
  PhysicsWorld::Get().RefreshBody(this);
}

void Rigidbody::SetIsKinematic(bool kinematic) {
  if (kinematic == _isKinematic) return;
  _isKinematic = kinematic;
  PhysicsWorld::Get().RefreshBody(this);
  if (!kinematic) {
    // Going through the setters clears both the stored velocities and the world's.
    SetVelocity(Vec3(0.0f));
    SetAngularVelocity(Vec3(0.0f));
  }
}

void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
  _constraints = constraints;
  PhysicsWorld::Get().RefreshBody(this);
}

Vec3 Rigidbody::Velocity() const {
  return _actor ? PhysicsWorld::Get().BodyVelocity(this) : _velocity;
}
void Rigidbody::SetVelocity(Vec3 velocity) {
  // A NaN or infinite velocity is dropped and the previous one stays in force.
  if (!Finite(velocity)) return;
  _velocity = velocity;
  PhysicsWorld::Get().SetBodyVelocity(this, velocity);
}

Vec3 Rigidbody::AngularVelocity() const {
  return _actor ? PhysicsWorld::Get().BodyAngularVelocity(this) : _angularVelocity;
}
void Rigidbody::SetAngularVelocity(Vec3 angularVelocity) {
  if (!Finite(angularVelocity)) return;
  _angularVelocity = angularVelocity;
  PhysicsWorld::Get().SetBodyAngularVelocity(this, angularVelocity);
}

void Rigidbody::AddForce(Vec3 force, ForceMode mode) {
  if (!Finite(force)) return;
  switch (mode) {
    case ForceMode::Force:
      _force += force;
      break;
    case ForceMode::Acceleration:
      // _force is mass-scaled, so an acceleration is multiplied by the mass at the time of the
      // call: 3 on a mass of 2 adds 6.
      _force += force * _mass;
      break;
    case ForceMode::Impulse:
      _impulse += force;
      break;
    case ForceMode::VelocityChange:
      _deltaV += force;
      break;
  }
}

void Rigidbody::AddTorque(Vec3 torque, ForceMode mode) {
  if (!Finite(torque)) return;
  switch (mode) {
    case ForceMode::Force:
      _torque += torque;
      break;
    case ForceMode::Impulse:
      _angularImpulse += torque;
      break;
    // Acceleration-like modes ignore the inertia: they change the spin directly.
    case ForceMode::Acceleration:
      // _deltaW holds instant changes of spin, so a rate is first turned into one step's worth: 10
      // rad/s² over a 0.02 s step adds 0.2 rad/s.
      _deltaW += torque * Time::FixedDeltaTime();
      break;
    case ForceMode::VelocityChange:
      _deltaW += torque;
      break;
  }
}

void Rigidbody::AddRelativeTorque(Vec3 torque, ForceMode mode) {
  // The torque is turned to world axes once, with the rotation at the time of the call; AddTorque
  // then does the finite check.
  AddTorque(transform()->TransformDirection(torque), mode);
}

Vec3 Rigidbody::Position() const { return transform()->Position(); }
Quat Rigidbody::Rotation() const { return transform()->Rotation(); }

// Lists the settings only; velocities and accumulators are run-time state and stay out.
void Rigidbody::Describe(TypeInfo<Rigidbody>& t) {
  t.Field("_mass", &Rigidbody::_mass, FieldRange::Above(0, 1e6));
  t.Field("_drag", &Rigidbody::_drag);
  t.Field("_angularDrag", &Rigidbody::_angularDrag);
  t.Field("_useGravity", &Rigidbody::_useGravity);
  t.Field("_isKinematic", &Rigidbody::_isKinematic);
  t.Field("_constraints", &Rigidbody::_constraints);
  t.Field("_maxAngularVelocity", &Rigidbody::_maxAngularVelocity);
}

template struct RegisteredType<Rigidbody>;
