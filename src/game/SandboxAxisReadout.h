#pragma once
// Sandbox demo: shows a virtual axis in a Text (and optionally as a fill bar) and prints
// each new value on stdout as "axis <name> <value>", and each pointer going down or up
// as "press <x> <y>" / "release <x> <y>" (screen pixels, y up), for the window tests.
//
// Scene fields:
//   "_axisName": the axis read (default "Horizontal")
//   "_text":     Text that shows "<name>: <value>", by object path (optional)
//   "_fill":     Image whose fill amount shows the axis from -1 (0) to 1 (1) (optional)
//   "_print":    print axis changes and presses on stdout (default true)
#include <string>

#include "platform/content/TypeInfoFwd.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Object.h"

class Text;
class UIImage;

class SandboxAxisReadout : public Behaviour {
 public:
  static void Describe(TypeInfo<SandboxAxisReadout>& t);
  /// The value shown last.
  float Shown() const { return _shown; }
  void Start() override;
  void Update() override;

 private:
  void Show(float value);
  void PrintPresses();

  std::string _axisName = "Horizontal";
  Ref<Text> _text;
  Ref<UIImage> _fill;
  bool _print = true;
  float _shown = 0.0f;
  bool _first = true;
};
