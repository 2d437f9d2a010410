/*
 * Turns the process-wide AllPartsFixed event into an animator trigger while the component is
 * enabled; an event raised while it is disabled is missed, not replayed.
 */
#include "effects/Driver.h"

#include "core/PitstopEvents.h"
#include "core/StringContainer.h"
#include "platform/content/RegisteredType.h"
#include "platform/content/TypeInfo.h"
#include "platform/scene/GameObject.h"

void Driver::Describe(TypeInfo<Driver>& t) {
  t.Method("SetDriveAnimation", &Driver::SetDriveAnimation);
}

template struct RegisteredType<Driver>;

void Driver::Awake() { _animator = GetComponent<Animator>(); }

// Listening while enabled, so a figure switched off and on again still reacts.
void Driver::OnEnable() {
  _partsFixed = PitstopEvents::AllPartsFixed.Subscribe([this] { SetDriveAnimation(); });
}

// The event is static and outlasts this component, and the handler captures this, so the
// subscription has to end here.
void Driver::OnDisable() { _partsFixed.Reset(); }

void Driver::SetDriveAnimation() {
  if (_animator) _animator->SetTrigger(StringContainer::TriggerToDriveOut);
}
