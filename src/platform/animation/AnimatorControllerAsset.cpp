/*
 * Turns an animator controller's JSON into checked definitions whose names are linked by index.
 * Parsing runs from layer to state to curve, event and transition, and the first fault ends the
 * load with an exception. The FieldCodec specialisations hand each parameter or layer to its
 * parser. Names that refer to something else stay as text until Resolve, which must run once both
 * fields are read, because a layer may name parameters that stand later in the file. Until then
 * toIndex and parameterIndex are -1.
 */
#include "platform/animation/AnimatorControllerAsset.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "platform/content/RegisteredType.h"
#include "platform/content/TypeInfo.h"
#include "platform/core/ContentError.h"

using json = nlohmann::json;

namespace {

// Where in the asset a value sits, so every error names its layer, state and field.
struct Place {
  // Borrowed, not owned: a Place is only good while the load that made it is running.
  LoadContext* ctx;
  std::string where;
  // Returns a longer copy and leaves this one alone, so siblings can branch from one parent.
  // Nesting gives text such as "layer 'Base', state 'Idle', curve 0, key 2".
  Place In(const std::string& more) const {
    return {ctx, where.empty() ? more : where + ", " + more};
  }
  [[noreturn]] void Fail(const std::string& message) const {
    ctx->Fail(where.empty() ? message : where + ": " + message);
    // Keeps the [[noreturn]] promise in the compiler's eyes. Callers lean on it: ParseProperty
    // ends in Fail with no return value after it.
    throw ContentError(message);  // not reached: Fail throws
  }
};

// Refusing unknown keys turns a misspelt optional key, such as "treshold", into an error instead
// of a silently used default. The parsers call this first, so the readers below can take it that
// they have an object.
void CheckObject(const json& j, std::initializer_list<const char*> keys, const Place& p) {
  if (!j.is_object()) p.Fail("expected an object");
  for (auto it = j.begin(); it != j.end(); ++it) {
    bool known = false;
    for (const char* k : keys) known |= it.key() == k;
    if (!known) p.Fail("unknown key '" + it.key() + "'");
  }
}

// A missing optional key gives "", the same as a key set to "". Being required only means being
// present, so callers that can't accept empty text test for it themselves.
std::string Text(const json& j, const char* key, const Place& p, bool required) {
  if (!j.contains(key)) {
    if (required) p.Fail(std::string("needs text \"") + key + "\"");
    return {};
  }
  // The key is known to exist here; operator[] on a const json object must not be used with a
  // missing key.
  if (!j[key].is_string()) p.Fail(std::string("\"") + key + "\" must be text");
  return j[key].get<std::string>();
}

float Number(const json& j, const char* key, const Place& p, float fallback) {
  if (!j.contains(key)) return fallback;
  if (!j[key].is_number()) p.Fail(std::string("\"") + key + "\" must be a number");
  const float v = j[key].get<float>();
  // Catches a number that is valid JSON but too large for a float, such as 1e39. The range checks
  // in the callers can then rely on an ordinary value.
  if (!std::isfinite(v)) p.Fail(std::string("\"") + key + "\" must be finite");
  return v;
}

bool Flag(const json& j, const char* key, const Place& p, bool fallback) {
  if (!j.contains(key)) return fallback;
  if (!j[key].is_boolean()) p.Fail(std::string("\"") + key + "\" must be true or false");
  return j[key].get<bool>();
}

const json& List(const json& j, const char* key, const Place& p) {
  // The function returns a reference, so a missing key needs an empty list that outlives the call.
  // Otherwise the result points into j and lives only as long as j does.
  static const json empty = json::array();
  if (!j.contains(key)) return empty;
  if (!j[key].is_array()) p.Fail(std::string("\"") + key + "\" must be a list");
  return j[key];
}

AnimatedProperty ParseProperty(const std::string& s, const Place& p) {
  if (s == "position") return AnimatedProperty::Position;
  if (s == "rotation") return AnimatedProperty::Rotation;
  if (s == "scale") return AnimatedProperty::Scale;
  if (s == "active") return AnimatedProperty::Active;
  p.Fail("unknown property '" + s + "' (position, rotation, scale or active)");
}

// The property decides the shape of the value: true or false for active, three finite numbers for
// the rest. That is why ParseCurve reads "property" before its keys.
AnimationKey ParseKey(const json& j, AnimatedProperty property, const Place& p) {
  // The tests run left to right, so j[0] is touched only once j is known to be a list of two.
  if (!j.is_array() || j.size() != 2 || !j[0].is_number()) p.Fail("a key is [time, value]");
  AnimationKey k;
  k.time = j[0].get<float>();
  if (!std::isfinite(k.time) || k.time < 0.0f) p.Fail("key time must be 0 or more");
  const json& v = j[1];
  if (property == AnimatedProperty::Active) {
    if (v.is_boolean())
      k.value.x = v.get<bool>() ? 1.0f : 0.0f;
    else
      p.Fail("an active key's value is true or false");
    // Only x carries the flag; y and z keep their zeros.
    return k;
  }
  if (!v.is_array() || v.size() != 3) p.Fail("a key's value is [x, y, z]");
  for (int i = 0; i < 3; ++i) {
    if (!v[i].is_number()) p.Fail("a key's value is [x, y, z]");
    k.value[i] = v[i].get<float>();
    if (!std::isfinite(k.value[i])) p.Fail("key values must be finite");
  }
  return k;
}

AnimationCurve ParseCurve(const json& j, const Place& p) {
  CheckObject(j, {"path", "property", "keys"}, p);
  AnimationCurve c;
  // Optional, since an empty path means the animator's own object.
  c.path = Text(j, "path", p, false);
  c.property = ParseProperty(Text(j, "property", p, true), p);
  const json& keys = List(j, "keys", p);
  // ParseState takes keys.back() of each curve, so an empty list must not get through.
  if (keys.empty()) p.Fail("a curve needs at least one key");
  for (size_t i = 0; i < keys.size(); ++i) {
    const Place kp = p.In("key " + std::to_string(i));
    c.keys.push_back(ParseKey(keys[i], c.property, kp));
    // Keys are refused rather than sorted. Equal times pass: 0, 1, 1, 2 is accepted, while 0, 2, 1
    // fails at key 2.
    if (i > 0 && c.keys[i].time < c.keys[i - 1].time) kp.Fail("keys must be in time order");
  }
  return c;
}

AnimatorConditionDef ParseCondition(const json& j, const Place& p) {
  CheckObject(j, {"parameter", "mode", "threshold"}, p);
  AnimatorConditionDef c;
  c.parameter = Text(j, "parameter", p, true);
  const std::string mode = Text(j, "mode", p, false);
  // A condition without a mode means True, which suits Bool and Trigger. A Float condition that
  // leaves it out is turned down later by Resolve, because the parameter's type isn't known here.
  if (mode.empty() || mode == "True")
    c.mode = AnimatorConditionMode::True;
  else if (mode == "False")
    c.mode = AnimatorConditionMode::False;
  else if (mode == "Greater")
    c.mode = AnimatorConditionMode::Greater;
  else if (mode == "Less")
    c.mode = AnimatorConditionMode::Less;
  else
    p.Fail("unknown mode '" + mode + "' (Greater, Less, True or False)");
  c.threshold = Number(j, "threshold", p, 0.0f);
  return c;
}

AnimatorTransitionDef ParseTransition(const json& j, const Place& p) {
  CheckObject(j, {"to", "exitTime", "conditions"}, p);
  AnimatorTransitionDef t;
  t.to = Text(j, "to", p, true);
  // Presence is stored apart from the value, because an omitted exitTime still reads as 1 and
  // would look the same as an explicit 1.
  t.hasExitTime = j.contains("exitTime");
  t.exitTime = Number(j, "exitTime", p, 1.0f);
  if (t.exitTime < 0.0f) p.Fail("\"exitTime\" must be 0 or more");
  const json& conditions = List(j, "conditions", p);
  for (size_t i = 0; i < conditions.size(); ++i)
    t.conditions.push_back(ParseCondition(conditions[i], p.In("condition " + std::to_string(i))));
  // With neither of them the transition would have nothing to wait for.
  if (!t.hasExitTime && t.conditions.empty())
    p.Fail("a transition needs an \"exitTime\" or at least one condition");
  return t;
}

std::vector<AnimatorTransitionDef> ParseTransitions(const json& list, const Place& p) {
  std::vector<AnimatorTransitionDef> out;
  for (size_t i = 0; i < list.size(); ++i)
    out.push_back(ParseTransition(list[i], p.In("transition " + std::to_string(i))));
  return out;
}

AnimatorStateDef ParseState(const json& j, const Place& outer, size_t index) {
  // The index serves as the place until a usable name is found, so even an entry that isn't an
  // object gets an error saying which one it was.
  Place p = outer.In("state " + std::to_string(index));
  if (j.is_object() && j.contains("name") && j["name"].is_string())
    p = outer.In("state '" + j["name"].get<std::string>() + "'");
  CheckObject(j, {"name", "loop", "speed", "length", "curves", "events", "transitions"}, p);
  AnimatorStateDef s;
  s.name = Text(j, "name", p, true);
  if (s.name.empty()) p.Fail("a state needs a name");
  s.loop = Flag(j, "loop", p, false);
  s.speed = Number(j, "speed", p, 1.0f);
  if (s.speed < 0.0f) p.Fail("\"speed\" must be 0 or more");
  const json& curves = List(j, "curves", p);
  for (size_t i = 0; i < curves.size(); ++i)
    s.curves.push_back(ParseCurve(curves[i], p.In("curve " + std::to_string(i))));
  const json& events = List(j, "events", p);
  for (size_t i = 0; i < events.size(); ++i) {
    const Place ep = p.In("event " + std::to_string(i));
    CheckObject(events[i], {"time", "method"}, ep);
    AnimationEventDef e;
    e.time = Number(events[i], "time", ep, 0.0f);
    e.method = Text(events[i], "method", ep, true);
    if (e.time < 0.0f) ep.Fail("\"time\" must be 0 or more");
    if (e.method.empty()) ep.Fail("\"method\" must name a method");
    s.events.push_back(e);
  }
  // Events may be listed in any order in the file. The stable sort keeps events with equal times
  // in file order.
  std::stable_sort(
      s.events.begin(), s.events.end(),
      [](const AnimationEventDef& a, const AnimationEventDef& b) { return a.time < b.time; });
  // The default length is the latest key or event: curves ending at 1.5 and an event at 2 give 2.
  // Taking back() is enough because ParseCurve guarantees at least one key, in time order. A state
  // with neither gets length 0.
  float last = 0.0f;
  for (const auto& c : s.curves) last = std::max(last, c.keys.back().time);
  for (const auto& e : s.events) last = std::max(last, e.time);
  s.length = Number(j, "length", p, last);
  if (s.length < 0.0f) p.Fail("\"length\" must be 0 or more");
  // This can only fail with an explicit "length", as the default already covers the last event. An
  // event exactly at the end is allowed, and curve keys may lie beyond it.
  for (const auto& e : s.events)
    if (e.time > s.length) p.Fail("event '" + e.method + "' lies after the clip's end");
  s.transitions = ParseTransitions(List(j, "transitions", p), p);
  return s;
}

void ParseLayer(AnimatorLayerDef& layer, const json& j, LoadContext& ctx) {
  Place p{&ctx, "layer"};
  if (j.is_object() && j.contains("name") && j["name"].is_string())
    p = Place{&ctx, "layer '" + j["name"].get<std::string>() + "'"};
  CheckObject(j, {"name", "weight", "defaultState", "states", "anyStateTransitions"}, p);
  // Starts from a blank layer, since the lists below are appended to and would otherwise keep
  // whatever the target already held.
  layer = AnimatorLayerDef{};
  layer.name = Text(j, "name", p, false);
  layer.weight = Number(j, "weight", p, 1.0f);
  if (layer.weight < 0.0f || layer.weight > 1.0f) p.Fail("\"weight\" must be within 0..1");
  layer.defaultState = Text(j, "defaultState", p, false);
  const json& states = List(j, "states", p);
  // Lets defaultIndex stay at 0 when no default state is named: the first state is then sure to
  // exist.
  if (states.empty()) p.Fail("a layer needs at least one state");
  std::set<std::string> names;
  for (size_t i = 0; i < states.size(); ++i) {
    layer.states.push_back(ParseState(states[i], p, i));
    // FindState returns the first match, so a second state of the same name could never be reached
    // by name.
    if (!names.insert(layer.states.back().name).second)
      p.Fail("two states are named '" + layer.states.back().name + "'");
  }
  layer.anyStateTransitions =
      ParseTransitions(List(j, "anyStateTransitions", p), p.In("any state"));
}

void ParseParameter(AnimatorParameterDef& d, const json& j, LoadContext& ctx) {
  Place p{&ctx, "parameter"};
  if (j.is_object() && j.contains("name") && j["name"].is_string())
    p = Place{&ctx, "parameter '" + j["name"].get<std::string>() + "'"};
  CheckObject(j, {"name", "type", "default"}, p);
  d = AnimatorParameterDef{};
  d.name = Text(j, "name", p, true);
  if (d.name.empty()) p.Fail("a parameter needs a name");
  const std::string type = Text(j, "type", p, true);
  if (type == "Float")
    d.type = AnimatorParameterType::Float;
  else if (type == "Bool")
    d.type = AnimatorParameterType::Bool;
  else if (type == "Trigger")
    d.type = AnimatorParameterType::Trigger;
  else
    p.Fail("unknown type '" + type + "' (Float, Bool or Trigger)");
  // The type is read before the default because it decides what a default may be: a number for
  // Float, true or false for the others, stored as 1 or 0.
  if (d.type == AnimatorParameterType::Float)
    d.defaultValue = Number(j, "default", p, 0.0f);
  else
    d.defaultValue = Flag(j, "default", p, false) ? 1.0f : 0.0f;
}

const char* TypeName(AnimatorParameterType t) {
  switch (t) {
    case AnimatorParameterType::Float:
      return "Float";
    case AnimatorParameterType::Bool:
      return "Bool";
    case AnimatorParameterType::Trigger:
      return "Trigger";
  }
  return "?";
}

}  // namespace

// Both specialisations stand above Describe and the instantiation at the end, because C++ wants a
// specialisation declared before the first use that would instantiate it.
template <>
struct FieldCodec<AnimatorParameterDef> {
  static void Load(AnimatorParameterDef& v, const json& j, LoadContext& ctx) {
    ParseParameter(v, j, ctx);
  }
  // Plain assignment is a full copy, as a definition holds only text, numbers, enums and vectors
  // of these.
  static void Copy(AnimatorParameterDef& d, const AnimatorParameterDef& s, CloneContext&) { d = s; }
  static json Save(const AnimatorParameterDef& v) {
    return {{"name", v.name}, {"type", TypeName(v.type)}};
  }
};

template <>
struct FieldCodec<AnimatorLayerDef> {
  static void Load(AnimatorLayerDef& v, const json& j, LoadContext& ctx) { ParseLayer(v, j, ctx); }
  static void Copy(AnimatorLayerDef& d, const AnimatorLayerDef& s, CloneContext&) { d = s; }
  // Writes a summary, the layer's name and its states' names, not something ParseLayer could
  // rebuild the layer from.
  static json Save(const AnimatorLayerDef& v) {
    json states = json::array();
    for (const auto& s : v.states) states.push_back(s.name);
    return {{"name", v.name}, {"states", states}};
  }
};

int AnimatorControllerAsset::FindParameter(const std::string& name) const {
  for (size_t i = 0; i < _parameters.size(); ++i)
    if (_parameters[i].name == name) return static_cast<int>(i);
  return -1;
}

int AnimatorControllerAsset::FindState(int layer, const std::string& name) const {
  if (layer < 0 || layer >= static_cast<int>(_layers.size())) return -1;
  const auto& states = _layers[static_cast<size_t>(layer)].states;
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == name) return static_cast<int>(i);
  return -1;
}

// Duplicate parameters are ruled out first, so each name leads to one index. Failures rely on
// ctx.Fail throwing: without that, the code below would index with -1.
void AnimatorControllerAsset::Resolve(LoadContext& ctx) {
  std::set<std::string> names;
  for (const auto& p : _parameters)
    if (!names.insert(p.name).second) ctx.Fail("two parameters are named '" + p.name + "'");

  for (size_t l = 0; l < _layers.size(); ++l) {
    AnimatorLayerDef& layer = _layers[l];
    // An unnamed layer is called by its index in errors, so the second one reads "layer '1'".
    const std::string layerName =
        "layer '" + (layer.name.empty() ? std::to_string(l) : layer.name) + "'";
    const int layerIndex = static_cast<int>(l);
    if (!layer.defaultState.empty()) {
      layer.defaultIndex = FindState(layerIndex, layer.defaultState);
      if (layer.defaultIndex < 0)
        ctx.Fail(layerName + ": no state '" + layer.defaultState + "' for \"defaultState\"");
    }
    auto resolve = [&](AnimatorTransitionDef& t, const std::string& where) {
      // The search covers this layer only, so a transition can't lead into another layer.
      t.toIndex = FindState(layerIndex, t.to);
      if (t.toIndex < 0) ctx.Fail(where + ": transition to unknown state '" + t.to + "'");
      for (auto& c : t.conditions) {
        c.parameterIndex = FindParameter(c.parameter);
        if (c.parameterIndex < 0) ctx.Fail(where + ": unknown parameter '" + c.parameter + "'");
        const AnimatorParameterType type = _parameters[static_cast<size_t>(c.parameterIndex)].type;
        const bool numeric =
            c.mode == AnimatorConditionMode::Greater || c.mode == AnimatorConditionMode::Less;
        // Float must pair with Greater or Less, and the others must not. Float with True gives
        // true != false and fails, as does Bool with Less (false != true). The second test also
        // bars Trigger with False.
        if ((type == AnimatorParameterType::Float) != numeric ||
            (type == AnimatorParameterType::Trigger && c.mode != AnimatorConditionMode::True))
          ctx.Fail(where + ": parameter '" + c.parameter + "' is a " + TypeName(type) +
                   "; Floats take Greater or Less, Bools True or False, Triggers True");
      }
    };
    for (auto& t : layer.anyStateTransitions) resolve(t, layerName + ", any state");
    for (auto& s : layer.states)
      for (auto& t : s.transitions) resolve(t, layerName + ", state '" + s.name + "'");
  }
}

void AnimatorControllerAsset::Describe(TypeInfo<AnimatorControllerAsset>& t) {
  t.Field("_parameters", &AnimatorControllerAsset::_parameters);
  // RegisterAnimationTypes looks for this exact name to schedule Resolve after loading; renaming
  // it only here would leave the indices unresolved.
  t.Field("_layers", &AnimatorControllerAsset::_layers);
}

template struct RegisteredType<AnimatorControllerAsset>;
