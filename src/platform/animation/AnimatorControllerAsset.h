#pragma once
// An animator controller: parameters, and layers of named states whose clips key the
// transforms of the animator's object and its children. Loaded from a JSON asset:
//
// {"type": "AnimatorControllerAsset",
//  "_parameters": [{"name": "Speed", "type": "Float", "default": 0},
//                  {"name": "TwoHanded", "type": "Bool"}, {"name": "PartsFixed", "type":
//                  "Trigger"}],
//  "_layers": [{"name": "Base", "weight": 1, "defaultState": "Idle",
//    "states": [{"name": "DriveOut", "loop": false, "speed": 1, "length": 2,
//      "curves": [{"path": "Body", "property": "position", "keys": [[0, [0, 0, 0]], [2, [0, 0,
//      30]]]},
//                 {"path": "Body/Flag", "property": "active", "keys": [[0, true], [1.5, false]]}],
//      "events": [{"time": 2, "method": "OnCarDroveOut"}],
//      "transitions": [{"to": "Idle", "exitTime": 1},
//                      {"to": "Fast", "conditions": [{"parameter": "Speed", "mode": "Greater",
//                      "threshold": 2}]}]}],
//    "anyStateTransitions": [{"to": "Hurt", "conditions": [{"parameter": "Hit"}]}]}]}
//
// Curves: "path" is a child path from the animator's object ("" is the object itself);
// "property" is position, rotation (Euler degrees, interpolated per angle), scale
// (linear between keys, held before the first and after the last) or active (stepped).
// A state's length defaults to its last key or event. Events call a registered method
// without arguments on the animator's object when the clip passes their time.
// Conditions: Float parameters use mode Greater or Less with a threshold; Bool True or
// False (True by default); a Trigger is True and is used up by the transition it fires.
// "exitTime" is in clip lengths (1 = the end): the transition waits for it.
#include <string>
#include <vector>

#include "platform/content/Asset.h"
#include "platform/content/TypeInfoFwd.h"
#include "platform/math/Math.h"

class LoadContext;

enum class AnimatorParameterType { Float, Bool, Trigger };
enum class AnimatedProperty { Position, Rotation, Scale, Active };
enum class AnimatorConditionMode { Greater, Less, True, False };

struct AnimatorParameterDef {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Float;
  float defaultValue = 0.0f;  // Bool: 0 or 1
};

struct AnimationKey {
  float time = 0.0f;  // seconds
  Vec3 value{0.0f};   // active: x is 0 or 1
};

struct AnimationCurve {
  std::string path;
  AnimatedProperty property = AnimatedProperty::Position;
  std::vector<AnimationKey> keys;  // by time, at least one
};

struct AnimationEventDef {
  float time = 0.0f;  // seconds
  std::string method;
};

struct AnimatorConditionDef {
  std::string parameter;
  AnimatorConditionMode mode = AnimatorConditionMode::True;
  float threshold = 0.0f;
  int parameterIndex = -1;
};

struct AnimatorTransitionDef {
  std::string to;
  int toIndex = -1;
  bool hasExitTime = false;
  float exitTime = 1.0f;  // clip lengths
  std::vector<AnimatorConditionDef> conditions;
};

struct AnimatorStateDef {
  std::string name;
  bool loop = false;
  float speed = 1.0f;
  float length = 0.0f;  // seconds
  std::vector<AnimationCurve> curves;
  std::vector<AnimationEventDef> events;  // by time
  std::vector<AnimatorTransitionDef> transitions;
};

struct AnimatorLayerDef {
  std::string name;
  float weight = 1.0f;
  std::string defaultState;
  int defaultIndex = 0;
  std::vector<AnimatorStateDef> states;
  std::vector<AnimatorTransitionDef> anyStateTransitions;
};

class AnimatorControllerAsset : public Asset {
 public:
  const std::vector<AnimatorParameterDef>& Parameters() const { return _parameters; }
  const std::vector<AnimatorLayerDef>& Layers() const { return _layers; }
  /// Index of a parameter, or -1.
  int FindParameter(const std::string& name) const;
  /// Index of a state in a layer, or -1.
  int FindState(int layer, const std::string& name) const;

  /// Checks names across parameters and layers and resolves them to indices.
  void Resolve(LoadContext& ctx);

  static void Describe(TypeInfo<AnimatorControllerAsset>& t);

 private:
  std::vector<AnimatorParameterDef> _parameters;
  std::vector<AnimatorLayerDef> _layers;
};
