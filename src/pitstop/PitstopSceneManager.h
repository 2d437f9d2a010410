#pragma once
// Keeps one pit-stop scene manager alive at a time: a second one removes its own object.
#include "platform/scene/Behaviour.h"
#include "platform/scene/Object.h"

class PitstopSceneManager : public Behaviour {
 public:
  /// The registered manager, or nullptr once it is gone.
  static PitstopSceneManager* Instance() { return s_instance.Get(); }

  void Awake() override;

 private:
  static inline Ref<PitstopSceneManager> s_instance;
};
