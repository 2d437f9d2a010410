/*
 * Describes the place's one field, which starts as Tire.
 */
#include "pitstop/RepairPlace.h"

void RepairPlace::Describe(TypeInfo<RepairPlace>& t) {
  t.Field("_repairItem", &RepairPlace::_repairItem);
}
