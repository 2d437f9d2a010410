/*
 * Entering, ticking and leaving this state all change nothing.
 */
#include "pitstop/HideState.h"

void HideState::OnEnter() {}
void HideState::Tick() {}
void HideState::OnExit() {}
