/*
 * Runs one emitter: Play arms a cycle, then each Simulate ages and moves the live particles, drops
 * expired ones and emits new ones from the burst and the rate. The flags and cycle time carry over
 * between calls. A step that ends with nothing alive or emitting applies the stop action. Unseen
 * particles are only counted and aged.
 */
#include "platform/effects/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/content/RegisteredType.h"
#include "platform/content/TypeInfo.h"
#include "platform/effects/EffectsSystem.h"
#include "platform/scene/GameObject.h"

namespace {
constexpr float kGravity = 9.81f;
}

void ParticleSystem::OnEnable() {
  EffectsSystem::Add(this);
  if (_playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
  EffectsSystem::Remove(this);
  // A hidden system shows nothing; switched on again it starts afresh.
  Stop(true);
}

void ParticleSystem::Play() {
  // A system that has stopped emitting but still has particles passes this test and starts a new
  // cycle beside them.
  if (_playing && _emitting) return;
  if (!_seeded) {
    _random.seed(static_cast<unsigned>(InstanceId() * 2654435761u + 1u));
    _seeded = true;
  }
  _playing = _emitting = true;
  _cycleTime = 0.0f;
  _toEmit = 0.0f;
  _burstDue = true;
}

// Particles left by Stop(false) keep aging in Simulate, which calls Finish when the last dies.
// After Stop(true) nothing is alive, so the next step sees no ending and Finish does not run.
void ParticleSystem::Stop(bool clear) {
  _playing = _emitting = false;
  _burstDue = false;
  if (clear) Clear();
}

void ParticleSystem::Clear() { _particles.clear(); }

Vec3 ParticleSystem::WorldPosition(const Particle& p) const {
  return _simulationSpace == ParticleSpace::World ? p.position
                                                  : transform()->TransformPoint(p.position);
}

void ParticleSystem::Emit(int count) {
  if (!EffectsSystem::Seen()) {
    // Nobody draws them: only their number and ages matter.
    Particle p;
    p.lifetime = std::max(_startLifetime, 1e-3f);
    // With a maximum of 1000 and 995 alive, a count of 20 adds 5. The floor keeps a negative room
    // out of the size_t cast.
    const int room = std::max(0, _maxParticles - static_cast<int>(_particles.size()));
    _particles.insert(_particles.end(), static_cast<size_t>(std::min(count, room)), p);
    return;
  }
  const Vec3 axis =
      SafeNormalize(_direction) == Vec3(0.0f) ? Vec3(0, 1, 0) : SafeNormalize(_direction);
  // Two directions across the axis, for the cone.
  const Vec3 helper = std::fabs(axis.y) < 0.99f ? Vec3(0, 1, 0) : Vec3(1, 0, 0);
  // A helper almost parallel to the axis would give a cross product too short to normalise well,
  // hence the switch to X at 0.99.
  const Vec3 u = glm::normalize(Cross(helper, axis)), v = Cross(axis, u);
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  const float cosSpread = std::cos(Clamp(_spreadAngle, 0.0f, 180.0f) * Math::Deg2Rad);
  const bool world = _simulationSpace == ParticleSpace::World;
  for (int i = 0; i < count && static_cast<int>(_particles.size()) < _maxParticles; ++i) {
    // Drawing the cosine evenly, not the angle, spreads directions evenly over the cone instead of
    // crowding its axis. At 90 degrees cosSpread is 0, so a draw of 0.25 gives 0.75, about 41
    // degrees.
    const float cosT = 1.0f - unit(_random) * (1.0f - cosSpread);
    const float sinT = std::sqrt(std::max(0.0f, 1.0f - cosT * cosT));
    const float phi = unit(_random) * 6.2831853f;
    const Vec3 local = axis * cosT + (u * std::cos(phi) + v * std::sin(phi)) * sinT;
    Particle p;
    p.position = world ? transform()->Position() : Vec3(0.0f);
    p.velocity = (world ? transform()->TransformDirection(local) : local) * _startSpeed;
    p.lifetime = std::max(_startLifetime, 1e-3f);
    p.size = _startSize;
    p.color = _startColor;
    _particles.push_back(p);
  }
}

void ParticleSystem::Simulate(float seconds) {
  // Written as a negation so that NaN is refused too.
  if (!(seconds >= 0.0f)) return;
  const bool wasAlive = IsAlive();

  // Age and move what is there (only age what nobody sees).
  if (EffectsSystem::Seen()) {
    Vec3 gravity(0.0f, -kGravity * _gravityModifier, 0.0f);
    // Local velocities turn with the object, so world-down gravity is brought into its frame each
    // step.
    if (_simulationSpace == ParticleSpace::Local)
      gravity = transform()->InverseTransformDirection(gravity);
    for (Particle& p : _particles) {
      p.age += seconds;
      p.velocity += gravity * seconds;
      p.position += p.velocity * seconds;
      const float life = Clamped(p.age / p.lifetime);
      p.size = _startSize + (_endSize - _startSize) * life;
      p.color = Lerp(_startColor, _endColor, life);
    }
  } else {
    for (Particle& p : _particles) p.age += seconds;
  }
  // Done before emission, so the dead free room under _maxParticles and new particles start at age
  // zero.
  _particles.erase(std::remove_if(_particles.begin(), _particles.end(),
                                  [](const Particle& p) { return p.age >= p.lifetime; }),
                   _particles.end());

  // Emit new ones.
  if (_emitting) {
    const float duration = std::max(_duration, 1e-3f);
    float left = seconds;
    // Each pass runs at most to the cycle's end, so a long step can span several cycles. With
    // duration 1, cycle time 0.9 and 0.3 left, the first pass takes 0.1 and the second 0.2.
    while (_emitting) {
      if (_burstDue) {
        Emit(std::max(_burst, 0));
        _burstDue = false;
      }
      const float step = std::min(left, duration - _cycleTime);
      _toEmit += std::max(_rateOverTime, 0.0f) * step;
      const int n = static_cast<int>(_toEmit);
      // Keeps the fraction owed: 10 per second at 0.05 s a step emits one particle every second
      // step.
      _toEmit -= static_cast<float>(n);
      Emit(n);
      _cycleTime += step;
      left -= step;
      if (_cycleTime < duration) break;
      if (_looping) {
        _cycleTime = 0.0f;
        _burstDue = true;
        // When the step ends exactly with the cycle, the next burst waits for the next call.
        if (left <= 0.0f) break;
      } else {
        _emitting = false;
      }
    }
  }

  if (_playing && !_emitting && _particles.empty()) _playing = false;
  // Comparing with the state at entry runs Finish on the change alone, not on every idle frame. It
  // comes last because it may switch off or destroy the object.
  if (wasAlive && !IsAlive()) Finish();
}

void ParticleSystem::Finish() {
  switch (_stopAction) {
    case ParticleStopAction::None:
      break;
    case ParticleStopAction::Disable:
      gameObject()->SetActive(false);
      break;
    case ParticleStopAction::Destroy:
      GameObject::Destroy(gameObject());
      break;
  }
}

void ParticleSystem::Describe(TypeInfo<ParticleSystem>& t) {
  t.Field("_playOnAwake", &ParticleSystem::_playOnAwake);
  t.Field("_looping", &ParticleSystem::_looping);
  t.Field("_duration", &ParticleSystem::_duration);
  t.Field("_rateOverTime", &ParticleSystem::_rateOverTime);
  t.Field("_burst", &ParticleSystem::_burst);
  // The upper bound limits how many particles a scene file can make one system hold.
  t.Field("_maxParticles", &ParticleSystem::_maxParticles, FieldRange::Between(0, 100000));
  t.Field("_startLifetime", &ParticleSystem::_startLifetime);
  t.Field("_startSpeed", &ParticleSystem::_startSpeed);
  t.Field("_startSize", &ParticleSystem::_startSize);
  t.Field("_endSize", &ParticleSystem::_endSize);
  t.Field("_startColor", &ParticleSystem::_startColor);
  t.Field("_endColor", &ParticleSystem::_endColor);
  t.Field("_gravityModifier", &ParticleSystem::_gravityModifier);
  t.Field("_direction", &ParticleSystem::_direction);
  t.Field("_spreadAngle", &ParticleSystem::_spreadAngle);
  t.Field("_simulationSpace", &ParticleSystem::_simulationSpace);
  t.Field("_stopAction", &ParticleSystem::_stopAction);
  t.Field("_unscaledTime", &ParticleSystem::_unscaledTime);
}

template struct RegisteredType<ParticleSystem>;
