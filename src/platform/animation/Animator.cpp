/*
 * Plays a controller asset's layered states on a hierarchy of transforms. Bind resolves curve
 * paths to transforms once, and Restart sets parameters, weights and states to the asset's
 * defaults. Advance then moves each layer's clock, fires the events passed, may take one
 * transition per layer, and writes the blended pose at the end. Event handlers can change the
 * state, swap the controller or destroy the object in the middle of a step, so the stepping code
 * checks for this after each call.
 */
#include "platform/animation/Animator.h"

#include <algorithm>
#include <cmath>
#include <typeindex>

#include "platform/animation/AnimatorSystem.h"
#include "platform/content/RegisteredType.h"
#include "platform/content/Registry.h"
#include "platform/content/TypeInfo.h"
#include "platform/core/Debug.h"
#include "platform/scene/GameObject.h"

namespace {
// Returned by reference when there is no state to name, so it has to outlive the call.
const std::string kNoState;
// A frame longer than this many loops of a short clip fires its events only this often.
constexpr int kMaxLoopsPerStep = 64;
}  // namespace

void Animator::Awake() {
  if (_bound != _controller.get() || _layers.empty()) Bind();
}

void Animator::OnEnable() {
  // Coming back after being disabled starts over, as a freshly shown object should.
  if (_bound && _wasDisabled) Restart();
  // Set only by OnDisable, so the first enabling does not restart what Awake has just bound.
  _wasDisabled = false;
  AnimatorSystem::Add(this);
}

void Animator::OnDisable() {
  _wasDisabled = true;
  AnimatorSystem::Remove(this);
}

void Animator::SetController(AssetRef<AnimatorControllerAsset> controller) {
  _controller = std::move(controller);
  Bind();
}

// Gives each pair of target and property one binding, shared by all layers and states that key it,
// then records for each state which of its curves drives which binding. With a null controller
// everything is left empty.
void Animator::Bind() {
  _bound = _controller.get();
  _layers.clear();
  _bindings.clear();
  if (!_bound) return;
  const auto& layers = _bound->Layers();
  _layers.resize(layers.size());
  struct Use {
    size_t layer, state, curve, binding;
  };
  // Collected first because the curve tables need the final number of bindings, known only after
  // all curves have been seen.
  std::vector<Use> uses;
  for (size_t l = 0; l < layers.size(); ++l) {
    for (size_t s = 0; s < layers[l].states.size(); ++s) {
      const auto& state = layers[l].states[s];
      for (size_t c = 0; c < state.curves.size(); ++c) {
        const AnimationCurve& curve = state.curves[c];
        Transform* target = curve.path.empty() ? transform() : transform()->Find(curve.path);
        if (!target) {
          Warn("state '" + state.name + "' keys '" + curve.path + "', which is not a child");
          // Only this curve is lost; the rest of the state still plays.
          continue;
        }
        size_t b = 0;
        while (b < _bindings.size() &&
               !(_bindings[b].target.Get() == target && _bindings[b].property == curve.property))
          ++b;
        if (b == _bindings.size()) {
          Binding nb;
          nb.target = target;
          nb.property = curve.property;
          // The rest values are the object's own at the time of binding, and blending starts from
          // them when no lower layer keys the property.
          nb.restRotation = target->LocalRotation();
          nb.rest = curve.property == AnimatedProperty::Scale ? target->LocalScale()
                    : curve.property == AnimatedProperty::Active
                        ? Vec3(target->gameObject()->ActiveSelf() ? 1.0f : 0.0f)
                        : target->LocalPosition();
          _bindings.push_back(nb);
        }
        uses.push_back({l, s, c, b});
      }
    }
  }
  // -1 marks a binding the state does not key. With 3 bindings and one curve on the second, a
  // state's row becomes -1, 0, -1.
  for (size_t l = 0; l < layers.size(); ++l)
    _layers[l].curveOf.assign(layers[l].states.size(), std::vector<int>(_bindings.size(), -1));
  for (const Use& u : uses)
    _layers[u.layer].curveOf[u.state][u.binding] = static_cast<int>(u.curve);
  Restart();
}

// Drops parameter values and layer weights set by callers as well as the states. No pose is
// written here; it appears with the next Advance or Play.
void Animator::Restart() {
  _values.clear();
  if (!_bound) return;
  for (const auto& p : _bound->Parameters()) _values.push_back(p.defaultValue);
  const auto& layers = _bound->Layers();
  for (size_t l = 0; l < _layers.size(); ++l) {
    _layers[l].weight = layers[l].weight;
    Enter(l, layers[l].defaultIndex);
  }
}

// The asset reference can change without SetController, so the readers also check it and rebind
// late; the cast lets const getters do so.
void Animator::EnsureBound() const {
  if (_bound != _controller.get()) const_cast<Animator*>(this)->Bind();
}

void Animator::Warn(const std::string& message) const {
  // Each message is logged once per animator, so a call repeated every frame does not flood the
  // log.
  if (!_warned.insert(message).second) return;
  const std::string file = _controller ? _controller->AssetPath() : std::string("no controller");
  Debug::LogWarning("Animator on '" + gameObject()->transform()->Path() + "' (" + file +
                    "): " + message);
}

// ---- parameters and layers ----

int Animator::Param(const std::string& name, AnimatorParameterType type) const {
  // Gives the parameter's index in _values, or -1 after a warning when there is no controller, no
  // such name or another type. Setters then do nothing and getters give 0 or false.
  EnsureBound();
  if (!_bound) return -1;
  const int i = _bound->FindParameter(name);
  if (i < 0) {
    Warn("no parameter '" + name + "'");
    return -1;
  }
  if (_bound->Parameters()[static_cast<size_t>(i)].type != type) {
    Warn("parameter '" + name + "' is of another type");
    return -1;
  }
  return i;
}

void Animator::SetFloat(const std::string& name, float value) {
  const int i = Param(name, AnimatorParameterType::Float);
  // NaN and infinity are ignored and the last good value stays.
  if (i >= 0 && std::isfinite(value)) _values[static_cast<size_t>(i)] = value;
}
float Animator::GetFloat(const std::string& name) const {
  const int i = Param(name, AnimatorParameterType::Float);
  return i >= 0 ? _values[static_cast<size_t>(i)] : 0.0f;
}
void Animator::SetBool(const std::string& name, bool value) {
  const int i = Param(name, AnimatorParameterType::Bool);
  // Bools and triggers share the float array with the other parameters, held as 1 or 0.
  if (i >= 0) _values[static_cast<size_t>(i)] = value ? 1.0f : 0.0f;
}
bool Animator::GetBool(const std::string& name) const {
  const int i = Param(name, AnimatorParameterType::Bool);
  return i >= 0 && _values[static_cast<size_t>(i)] != 0.0f;
}
void Animator::SetTrigger(const std::string& name) {
  const int i = Param(name, AnimatorParameterType::Trigger);
  if (i >= 0) _values[static_cast<size_t>(i)] = 1.0f;
}
void Animator::ResetTrigger(const std::string& name) {
  const int i = Param(name, AnimatorParameterType::Trigger);
  if (i >= 0) _values[static_cast<size_t>(i)] = 0.0f;
}
bool Animator::GetTrigger(const std::string& name) const {
  const int i = Param(name, AnimatorParameterType::Trigger);
  return i >= 0 && _values[static_cast<size_t>(i)] != 0.0f;
}

void Animator::SetLayerWeight(int layer, float weight) {
  EnsureBound();
  if (layer < 0 || layer >= static_cast<int>(_layers.size())) {
    Warn("no layer " + std::to_string(layer));
    return;
  }
  // A weight that is not finite counts as 0, which turns an upper layer off.
  _layers[static_cast<size_t>(layer)].weight = std::isfinite(weight) ? Clamped(weight) : 0.0f;
}

float Animator::GetLayerWeight(int layer) const {
  EnsureBound();
  if (layer < 0 || layer >= static_cast<int>(_layers.size())) return 0.0f;
  return _layers[static_cast<size_t>(layer)].weight;
}

int Animator::LayerCount() const {
  EnsureBound();
  return static_cast<int>(_layers.size());
}

const std::string& Animator::CurrentStateName(int layer) const {
  EnsureBound();
  if (!_bound || layer < 0 || layer >= static_cast<int>(_layers.size())) return kNoState;
  const auto& states = _bound->Layers()[static_cast<size_t>(layer)].states;
  return states[static_cast<size_t>(_layers[static_cast<size_t>(layer)].state)].name;
}

bool Animator::IsInState(const std::string& stateName, int layer) const {
  return _bound && CurrentStateName(layer) == stateName;
}

float Animator::StateTime(int layer) const {
  EnsureBound();
  if (layer < 0 || layer >= static_cast<int>(_layers.size())) return 0.0f;
  return _layers[static_cast<size_t>(layer)].time;
}

// ---- playing ----

void Animator::Play(const std::string& stateName, int layer) {
  EnsureBound();
  if (!_bound) {
    Warn("cannot play '" + stateName + "'");
    return;
  }
  const int count = static_cast<int>(_layers.size());
  // A negative layer searches them all and takes the first with that state. Layer 1 of 3 tries
  // only itself; layer 5 of 3 tries none and ends at the warning.
  for (int l = layer < 0 ? 0 : layer; l < (layer < 0 ? count : std::min(layer + 1, count)); ++l) {
    const int s = _bound->FindState(l, stateName);
    if (s < 0) continue;
    Enter(static_cast<size_t>(l), s);
    // Posed at once, so the old state's pose does not linger until the next Advance.
    ApplyPose();
    return;
  }
  Warn("no state '" + stateName + "'" +
       (layer < 0 ? std::string() : " in layer " + std::to_string(layer)));
}

void Animator::Enter(size_t layer, int state) {
  LayerState& L = _layers[layer];
  L.state = state;
  L.time = 0.0f;
  L.loops = 0;
  // Lets an event at time 0 fire on the first step.
  L.fresh = true;
  // Changes even when the same state is entered again, which is how AdvanceLayer notices a
  // handler's Play.
  ++L.serial;
}

void Animator::Advance(float seconds) {
  EnsureBound();
  // The negated test rejects NaN along with negative steps; a zero step is allowed.
  if (!_bound || !(seconds >= 0.0f)) return;
  // A false result means the object or its bindings may be gone, so the pose must not be written.
  for (size_t l = 0; l < _layers.size(); ++l)
    if (!AdvanceLayer(l, seconds)) return;
  ApplyPose();
}

bool Animator::AdvanceLayer(size_t l, float seconds) {
  const AnimatorControllerAsset* asset = _bound;
  LayerState& L = _layers[l];
  const AnimatorStateDef& def = asset->Layers()[l].states[static_cast<size_t>(L.state)];
  const double len = def.length;
  const bool loops = def.loop && len > 0.0;
  // Time counted across loops: with a 2 s clip, 3 loops and 0.5 s, from is 6.5. A step of 2 s at
  // normal speed gives 8.5, stored as 4 loops and 0.5 s.
  const double from = L.loops * len + L.time;
  const double to = from + static_cast<double>(seconds) * def.speed * _speed;
  const bool fresh = L.fresh;
  // Cleared before any event fires, or it would wipe the mark set by a handler that enters a new
  // state.
  L.fresh = false;
  if (loops) {
    L.loops = static_cast<long>(std::floor(to / len));
    L.time = static_cast<float>(to - L.loops * len);
  } else {
    // Runs on past the end of the clip, so exit times above 1 can still be reached; ApplyPose
    // holds the last pose.
    L.time = static_cast<float>(to);
  }

  // Events whose time the clip passed in this step, in order, each loop.
  const unsigned serial = L.serial;
  // Becomes null if a handler destroys this component, so it must be tested before any member is
  // touched.
  Ref<Animator> self(this);
  const long firstLoop = loops ? static_cast<long>(std::floor(from / len)) : 0;
  const long lastLoop =
      loops ? std::min<long>(static_cast<long>(std::floor(to / len)), firstLoop + kMaxLoopsPerStep)
            : 0;
  for (long k = firstLoop; k <= lastLoop; ++k) {
    for (const AnimationEventDef& e : def.events) {
      const double at = e.time + k * len;
      // The window leaves out its start and includes its end, so an event on a step boundary fires
      // once; a fresh state includes the start too. With a 2 s clip going from 1.9 to 4.6, an
      // event at 0.5 fires for 2.5 and 4.5.
      if (at > to || (fresh ? at < from : at <= from)) continue;
      CallEvent(e, def);
      // The handler may have destroyed or disabled us, changed the controller or the state.
      if (!self || !IsActiveAndEnabled()) return false;
      if (_bound != asset) return false;
      // The handler entered a state here, so the old clip's other events and transitions no longer
      // apply; the other layers still advance.
      if (_layers[l].serial != serial) return true;
    }
  }
  TakeTransition(l);
  return true;
}

void Animator::CallEvent(const AnimationEventDef& e, const AnimatorStateDef& state) {
  // Copied as references because a handler may add or destroy components while the loop runs.
  std::vector<Ref<Component>> targets;
  for (const auto& c : gameObject()->Components()) targets.emplace_back(c.get());
  bool received = false;
  for (auto& ref : targets) {
    Component* c = ref.Get();
    if (!c) continue;
    const TypeDesc* type = c->Type();
    // A component that carries no type description is looked up by its C++ type.
    if (!type) type = Registry::Global().Find(std::type_index(typeid(*c)));
    const MethodDesc* m = type ? type->FindMethod(e.method) : nullptr;
    if (!m) continue;
    // The invoker is cast below to a function without arguments, so any other signature has to be
    // turned away first.
    if (m->signature != std::type_index(typeid(void()))) {
      Warn("event '" + e.method + "' of state '" + state.name +
           "' needs a method without arguments");
      continue;
    }
    received = true;
    std::any_cast<const std::function<void(Component*)>&>(m->invoker)(c);
  }
  if (!received)
    Warn("event '" + e.method + "' of state '" + state.name + "' has no receiver on the object");
}

bool Animator::ConditionsHold(const AnimatorTransitionDef& t, float normalized) const {
  // Normalized time counts whole loops too: 2.25 is a quarter into the third, so an exit time of
  // 0.9 holds from the first loop's end onwards.
  if (t.hasExitTime && normalized < t.exitTime) return false;
  for (const auto& c : t.conditions) {
    const float v = _values[static_cast<size_t>(c.parameterIndex)];
    switch (c.mode) {
      case AnimatorConditionMode::Greater:
        if (!(v > c.threshold)) return false;
        break;
      case AnimatorConditionMode::Less:
        if (!(v < c.threshold)) return false;
        break;
      case AnimatorConditionMode::True:
        if (v == 0.0f) return false;
        break;
      case AnimatorConditionMode::False:
        if (v != 0.0f) return false;
        break;
    }
  }
  return true;
}

bool Animator::TakeTransition(size_t l) {
  const AnimatorLayerDef& layer = _bound->Layers()[l];
  LayerState& L = _layers[l];
  const AnimatorStateDef& def = layer.states[static_cast<size_t>(L.state)];
  // A clip without length counts as finished, so an exit time up to 1 does not block it.
  const float normalized =
      def.length > 0.0f ? static_cast<float>(L.loops) + L.time / def.length : 1.0f;
  const AnimatorTransitionDef* taken = nullptr;
  // Any-state transitions go before the state's own, and the first match in asset order wins. They
  // skip the current state, or a condition that stays true would restart it on every step.
  for (const auto& t : layer.anyStateTransitions)
    if (t.toIndex != L.state && ConditionsHold(t, normalized)) {
      taken = &t;
      break;
    }
  if (!taken)
    for (const auto& t : def.transitions)
      if (ConditionsHold(t, normalized)) {
        taken = &t;
        break;
      }
  if (!taken) return false;
  // A trigger is used up by the transition it fires.
  for (const auto& c : taken->conditions)
    if (_bound->Parameters()[static_cast<size_t>(c.parameterIndex)].type ==
        AnimatorParameterType::Trigger)
      _values[static_cast<size_t>(c.parameterIndex)] = 0.0f;
  Enter(l, taken->toIndex);
  return true;
}

// ---- pose ----

void Animator::Sample(const AnimationCurve& c, float time, Vec3& out) const {
  // The curve must have at least one key; times outside the keys hold the first or last value.
  const auto& k = c.keys;
  if (time <= k.front().time) {
    out = k.front().value;
    return;
  }
  if (time >= k.back().time) {
    out = k.back().value;
    return;
  }
  // Finds the first key later than the time. The two returns above guarantee that it exists and
  // has a key before it.
  const auto next = std::upper_bound(k.begin(), k.end(), time,
                                     [](float t, const AnimationKey& key) { return t < key.time; });
  const AnimationKey& b = *next;
  const AnimationKey& a = *(next - 1);
  // On and off cannot be interpolated, so the earlier key holds; keys at the same time would
  // divide by zero.
  if (c.property == AnimatedProperty::Active || b.time <= a.time) {
    out = a.value;
    return;
  }
  const float f = (time - a.time) / (b.time - a.time);
  // With 2 at 1 s and 6 at 3 s, time 1.5 gives f = 0.25 and the value 3.
  out = a.value + (b.value - a.value) * f;
}

void Animator::ApplyPose() {
  if (!_bound) return;
  const auto& layers = _bound->Layers();
  for (size_t i = 0; i < _bindings.size(); ++i) {
    Binding& b = _bindings[i];
    Transform* target = b.target.Get();
    if (!target) continue;
    bool keyed = false;
    Vec3 value = b.rest;
    Quat rotation = b.restRotation;
    for (size_t l = 0; l < _layers.size(); ++l) {
      const LayerState& L = _layers[l];
      // The bottom layer counts in full whatever weight was set for it.
      const float w = l == 0 ? 1.0f : L.weight;
      const int ci = L.curveOf[static_cast<size_t>(L.state)][i];
      // A layer that does not key this binding lets the value from below through.
      if (w <= 0.0f || ci < 0) continue;
      const AnimatorStateDef& state = layers[l].states[static_cast<size_t>(L.state)];
      Vec3 sample;
      Sample(state.curves[static_cast<size_t>(ci)], std::min(L.time, state.length), sample);
      keyed = true;
      switch (b.property) {
        case AnimatedProperty::Rotation:
          // Each layer blends over the result so far, so layer order matters; full weight replaces
          // it outright.
          rotation = w >= 1.0f ? EulerToQuat(sample) : NLerp(rotation, EulerToQuat(sample), w);
          break;
        case AnimatedProperty::Active:
          // A switch cannot be half on, so a layer decides it only from half weight up.
          if (w >= 0.5f) value = sample;
          break;
        default:
          // A result of 2 from below and a sample of 6 at weight 0.25 give 3.
          value = w >= 1.0f ? sample : value + (sample - value) * w;
      }
    }
    // Properties that no active layer keys are left untouched, not put back to rest, so other code
    // can drive them.
    if (!keyed) continue;
    switch (b.property) {
      case AnimatedProperty::Position:
        target->SetLocalPosition(value);
        break;
      case AnimatedProperty::Rotation:
        target->SetLocalRotation(rotation);
        break;
      case AnimatedProperty::Scale:
        target->SetLocalScale(value);
        break;
      case AnimatedProperty::Active: {
        const bool active = value.x > 0.5f;
        if (target->gameObject()->ActiveSelf() != active) target->gameObject()->SetActive(active);
        break;
      }
    }
  }
}

void Animator::Describe(TypeInfo<Animator>& t) {
  t.Field("_controller", &Animator::_controller);
  t.Field("_speed", &Animator::_speed);
  t.Field("_unscaledTime", &Animator::_unscaledTime);
}

template struct RegisteredType<Animator>;
