/*
 * Gives the scene loader this camera on enabling and asks it to swap cameras on disabling, if one
 * exists.
 */
#include "pitstop/PitstopCamera.h"

#include "platform/content/RegisteredType.h"

void PitstopCamera::OnEnable() {
  _sceneLoader = IPitstopCameraHost::Instance();
  if (_sceneLoader) _sceneLoader->SetPitstopCamera(gameObject());
}

void PitstopCamera::OnDisable() {
  if (_sceneLoader) _sceneLoader->SwapCameras();
}

template struct RegisteredType<PitstopCamera>;
