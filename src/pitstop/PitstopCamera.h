#pragma once
// The pit-stop camera's registration with the race's scene loader: it registers as the
// pit-stop scene comes up, and hands the sound back to the race camera as it goes away.
#include "core/IPitstopCameraHost.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Object.h"

class PitstopCamera : public Behaviour {
 public:
  void OnEnable() override;
  void OnDisable() override;

 private:
  Ref<IPitstopCameraHost> _sceneLoader;  // found when enabled
};
