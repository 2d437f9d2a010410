#pragma once
// The race's scene flow as the pit-stop camera registers with it: the pit-stop scene sits
// above the race's loader, so it reaches it through this interface and its live instance.
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"

class IPitstopCameraHost {
 public:
  virtual ~IPitstopCameraHost() = default;

  /// The live host (the race track's scene loader), or nullptr once it is gone.
  static IPitstopCameraHost* Instance() { return s_instance.Get(); }
  /// Called by the host that becomes the live one.
  static void Register(IPitstopCameraHost* host) { s_instance = host; }

  /// The pit-stop camera has come up.
  virtual void SetPitstopCamera(GameObject* camera) = 0;
  /// Hands the audio listener from the active camera to the other one.
  virtual void SwapCameras() = 0;

 private:
  static inline Ref<IPitstopCameraHost> s_instance;
};
