#pragma once
// Sandbox demo: counts clicks of a button (bind a Button's onClick to its Click method),
// shows the count in a Text and prints "button clicked <count>" on stdout.
//
// Scene fields:
//   "_text":  Text that shows "Clicks: <count>", by object path (optional)
//   "_print": print each click on stdout (default true)
#include "platform/content/TypeInfoFwd.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Object.h"

class Text;

class SandboxClickCounter : public Behaviour {
 public:
  static void Describe(TypeInfo<SandboxClickCounter>& t);
  int Count() const { return _count; }
  void Click();

 private:
  Ref<Text> _text;
  bool _print = true;
  int _count = 0;
};
