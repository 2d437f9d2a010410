#pragma once
// The pit-stop camera: registers with the race's scene loader as the pit-stop scene comes
// up and hands the sound back to the race camera as it goes away; and keeps the whole bay
// in view on any screen. The bay is framed for a screen of _laidOutAspect: on a narrower
// one the camera widens its vertical field of view so that it sees as far to the sides,
// and the shelves at the bay's edges stay on the screen.
//
// Scene fields:
//   "_laidOutAspect": width / height of the screen the camera's field of view was chosen
//                     for (default 0.5625, a 1080x1920 portrait); 0 keeps the field as set
#include "core/IPitstopCameraHost.h"
#include "platform/content/TypeInfoFwd.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Object.h"

class Camera;

class PitstopCamera : public Behaviour {
 public:
  static void Describe(TypeInfo<PitstopCamera>& t);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  void Frame();

  float _laidOutAspect = 0.5625f;        // width / height
  float _fieldOfView = 0.0f;             // degrees, vertical, the camera's own at _laidOutAspect
  Camera* _camera = nullptr;             // on this object
  Ref<IPitstopCameraHost> _sceneLoader;  // found when enabled
};
