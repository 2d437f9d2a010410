/*
 * Holds one pooled finger from entry to exit; if none can be had, nothing is shown.
 */
#include "tutorial/PointToShelfState.h"

void PointToShelfState::OnEnter() {
  _finger = _fingerPool ? _fingerPool->Pop() : nullptr;
  if (!_finger) return;
  _finger->gameObject()->SetActive(true);
  _finger->PlaceOverObject(_shelf.Get());
}

void PointToShelfState::OnExit() {
  if (_finger) _finger->gameObject()->SetActive(false);
  _finger = nullptr;
}
