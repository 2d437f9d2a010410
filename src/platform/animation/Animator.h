#pragma once
// Plays an animator controller on its object: each layer runs one state at a time,
// advancing its clip on the frame clock, firing clip events and taking transitions;
// the layers' poses blend by weight onto the keyed child transforms.
// Properties keyed by no current state are left to the game.
#include <set>
#include <string>
#include <vector>

#include "platform/animation/AnimatorControllerAsset.h"
#include "platform/content/TypeInfoFwd.h"
#include "platform/scene/Behaviour.h"

class Animator : public Behaviour {
 public:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  /// Jumps to a state at once, from its start. Layer -1: the first layer that has it.
  void Play(const std::string& stateName, int layer = -1);
  void SetFloat(const std::string& name, float value);
  float GetFloat(const std::string& name) const;
  void SetBool(const std::string& name, bool value);
  bool GetBool(const std::string& name) const;
  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);
  /// Whether a trigger is set and not yet used by a transition.
  bool GetTrigger(const std::string& name) const;
  /// Weight of a layer, clamped to 0..1. The first layer always applies in full.
  void SetLayerWeight(int layer, float weight);
  float GetLayerWeight(int layer) const;
  int LayerCount() const;

  /// The current state of a layer ("" without a controller).
  const std::string& CurrentStateName(int layer = 0) const;
  bool IsInState(const std::string& stateName, int layer = 0) const;
  /// Seconds into the current state's clip (past its end for a clip that does not loop).
  float StateTime(int layer = 0) const;

  const AssetRef<AnimatorControllerAsset>& Controller() const { return _controller; }
  void SetController(AssetRef<AnimatorControllerAsset> controller);
  float Speed() const { return _speed; }
  void SetSpeed(float speed) { _speed = speed < 0.0f ? 0.0f : speed; }

  /// One step of `seconds` (the animation service calls this each frame).
  void Advance(float seconds);
  /// True when this animator runs on the real clock instead of game time.
  bool UsesUnscaledTime() const { return _unscaledTime; }

  static void Describe(TypeInfo<Animator>& t);

 private:
  struct Binding {
    Ref<Transform> target;
    AnimatedProperty property;
    Vec3 rest;  // the value before the animator touched it (rotation: unused)
    Quat restRotation;
  };
  struct LayerState {
    int state = 0;
    float time = 0.0f;  // seconds into the clip (within one loop for a looping clip)
    long loops = 0;     // whole loops played of a looping clip
    float weight = 1.0f;
    bool fresh = true;    // entered and not yet advanced: events at time 0 are due
    unsigned serial = 0;  // bumped on each change of state
    std::vector<std::vector<int>> curveOf;  // per state: binding -> curve index or -1
  };

  void Bind();
  void Restart();
  void EnsureBound() const;
  void Warn(const std::string& message) const;
  int Param(const std::string& name, AnimatorParameterType type) const;
  void Enter(size_t layer, int state);
  bool AdvanceLayer(size_t layer, float seconds);
  void CallEvent(const AnimationEventDef& e, const AnimatorStateDef& state);
  bool TakeTransition(size_t layer);
  bool ConditionsHold(const AnimatorTransitionDef& t, float normalized) const;
  void ApplyPose();
  void Sample(const AnimationCurve& c, float time, Vec3& out) const;

  AssetRef<AnimatorControllerAsset> _controller;
  float _speed = 1.0f;         // multiplies every state's speed
  bool _unscaledTime = false;  // real time: keeps playing while the game is paused

  const AnimatorControllerAsset* _bound = nullptr;
  std::vector<LayerState> _layers;
  std::vector<Binding> _bindings;
  std::vector<float> _values;  // parameters; Bool and Trigger as 0 or 1
  bool _wasDisabled = false;
  mutable std::set<std::string> _warned;  // each problem is logged once
};
