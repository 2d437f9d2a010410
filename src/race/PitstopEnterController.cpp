/*
 * Registers the pit-zone sensor and exposes its layer mask to the scene; the trigger handling is
 * inline in the class.
 */
#include "race/PitstopEnterController.h"

#include "platform/content/RegisteredType.h"
#include "platform/content/TypeInfo.h"

void PitstopEnterController::Describe(TypeInfo<PitstopEnterController>& t) {
  t.Field("_pitstopZoneLayer", &PitstopEnterController::_pitstopZoneLayer);
}

template struct RegisteredType<PitstopEnterController>;
