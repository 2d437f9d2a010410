#pragma once
// The one-time steering hint: while it is shown the game is frozen; the first touch or
// click closes it.
#include "platform/content/TypeInfoFwd.h"
#include "platform/scene/Behaviour.h"

class MovePanel : public Behaviour {
 public:
  /// The primary mouse button went down this frame, or a finger is on the screen.
  bool InputReceived() const;

  void OnEnable() override;
  void Update() override;
  void OnDisable() override;

  static void Describe(TypeInfo<MovePanel>& t);
};
