/*
 * Registers the layer mask that decides which volumes count.
 */
#include "race/PitstopEnterController.h"

void PitstopEnterController::Describe(TypeInfo<PitstopEnterController>& t) {
  t.Field("_pitstopZoneLayer", &PitstopEnterController::_pitstopZoneLayer);
}
