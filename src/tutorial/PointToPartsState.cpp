/*
 * Takes a pooled finger for each part still broken on entry, remembers it, and on exit hides those
 * it took.
 */
#include "tutorial/PointToPartsState.h"

void PointToPartsState::OnEnter() {
  for (const Ref<CarPartToFix>& part : _brokenParts) {
    if (!part || part->IsFixed() || !_fingerPool) continue;
    UIElementPlacer* finger = _fingerPool->Pop();
    if (!finger) continue;
    finger->gameObject()->SetActive(true);
    // A part without a point target of its own is pointed at directly.
    GameObject* target = part->PointTarget() ? part->PointTarget() : part->gameObject();
    finger->PlaceOverObject(target, part->gameObject());
    _fingers.emplace_back(finger);
  }
}

void PointToPartsState::OnExit() {
  for (const Ref<UIElementPlacer>& finger : _fingers)
    if (finger) finger->gameObject()->SetActive(false);
  _fingers.clear();
}
