#pragma once
// A CPU particle emitter drawn as camera-facing billboards: particles leave the object
// in a cone, fall with gravity, and change size and colour over their life. A system
// may switch its object off (or destroy it) once it has finished playing.
#include <random>
#include <vector>

#include "platform/content/TypeInfoFwd.h"
#include "platform/math/Math.h"
#include "platform/scene/Behaviour.h"

enum class ParticleStopAction { None, Disable, Destroy };
enum class ParticleSpace { Local, World };

/// One live particle; position and velocity in the system's simulation space.
struct Particle {
  Vec3 position{0.0f};
  Vec3 velocity{0.0f};
  float age = 0.0f;       // seconds
  float lifetime = 1.0f;  // seconds
  float size = 1.0f;      // world units across
  Color color;
};

class ParticleSystem : public Behaviour {
 public:
  void OnEnable() override;
  void OnDisable() override;

  /// Starts emitting (from the start of a cycle); nothing when already playing.
  void Play();
  /// Stops emitting; live particles fade out unless `clear`.
  void Stop(bool clear = false);
  /// Removes every live particle.
  void Clear();
  /// From Play until stopped, or for a single cycle until its last particle died.
  bool IsPlaying() const { return _playing; }
  bool IsEmitting() const { return _emitting; }
  /// Emitting or with particles left.
  bool IsAlive() const { return _emitting || !_particles.empty(); }

  int ParticleCount() const { return static_cast<int>(_particles.size()); }
  const std::vector<Particle>& Particles() const { return _particles; }
  /// A particle's position in the world, whatever the simulation space.
  Vec3 WorldPosition(const Particle& p) const;
  bool UsesUnscaledTime() const { return _unscaledTime; }

  /// One step of `seconds` (the effects service calls this each frame).
  void Simulate(float seconds);

  static void Describe(TypeInfo<ParticleSystem>& t);

 private:
  void Emit(int count);
  void Finish();

  bool _playOnAwake = true;  // plays whenever the object is switched on
  bool _looping = true;
  float _duration = 5.0f;       // seconds of one emission cycle
  float _rateOverTime = 10.0f;  // particles per second
  int _burst = 0;               // particles at the start of each cycle
  int _maxParticles = 1000;
  float _startLifetime = 1.0f;  // seconds
  float _startSpeed = 5.0f;     // units per second
  float _startSize = 1.0f;      // units
  float _endSize = 1.0f;        // units, at the end of a particle's life
  Color _startColor;
  Color _endColor;
  float _gravityModifier = 0.0f;      // times 9.81 units/s² downward
  Vec3 _direction{0.0f, 1.0f, 0.0f};  // emission axis, local
  float _spreadAngle = 25.0f;         // degrees off the axis
  ParticleSpace _simulationSpace = ParticleSpace::Local;
  ParticleStopAction _stopAction = ParticleStopAction::None;
  bool _unscaledTime = false;

  std::vector<Particle> _particles;
  bool _playing = false;
  bool _emitting = false;
  float _cycleTime = 0.0f;  // seconds into the current cycle
  float _toEmit = 0.0f;     // fractional particles owed by the rate
  bool _burstDue = false;
  std::minstd_rand _random;  // its own, so effects never shift the game's random sequence
  bool _seeded = false;
};
