#pragma once
// Opens the steering hint when the race of a first play session starts.
#include "platform/content/TypeInfoFwd.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"

class MovePanelController : public Behaviour {
 public:
  /// Bound in the race scene to the race start.
  void OnGameStarted();

  static void Describe(TypeInfo<MovePanelController>& t);

 private:
  Ref<GameObject> _movePanel;
};
