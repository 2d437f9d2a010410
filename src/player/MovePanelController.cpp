/*
 * Activates the bound panel when the start event arrives while PlayerStats still marks a first
 * session, then clears that mark so later starts return early.
 */
#include "player/MovePanelController.h"

#include "platform/content/RegisteredType.h"
#include "platform/content/TypeInfo.h"
#include "progress/PlayerStats.h"

void MovePanelController::Describe(TypeInfo<MovePanelController>& t) {
  t.Field("_movePanel", &MovePanelController::_movePanel);
  t.Method("OnGameStarted", &MovePanelController::OnGameStarted);
}

template struct RegisteredType<MovePanelController>;

void MovePanelController::OnGameStarted() {
  if (!PlayerStats::IsFirstPlaySession()) return;
  if (_movePanel) _movePanel->SetActive(true);
  // Cleared even when no panel is bound.
  PlayerStats::SetIsFirstPlaySession(false);
}
