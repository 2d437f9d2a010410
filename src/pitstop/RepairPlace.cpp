/*
 * Describes the place's single field, its kind of tool, which starts as Tire.
 */
#include "pitstop/RepairPlace.h"

#include "platform/content/RegisteredType.h"
#include "platform/content/TypeInfo.h"

void RepairPlace::Describe(TypeInfo<RepairPlace>& t) {
  t.Field("_repairItem", &RepairPlace::_repairItem);
}

template struct RegisteredType<RepairPlace>;
