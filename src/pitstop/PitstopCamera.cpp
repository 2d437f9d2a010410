/*
 * Hands its camera object to the loader, then requests the swap when disabled.
 */
#include "pitstop/PitstopCamera.h"

void PitstopCamera::OnEnable() {
  _sceneLoader = IPitstopCameraHost::Instance();
  if (_sceneLoader) _sceneLoader->SetPitstopCamera(gameObject());
}

void PitstopCamera::OnDisable() {
  if (_sceneLoader) _sceneLoader->SwapCameras();
}
