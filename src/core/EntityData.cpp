/*
 * Registers the asset type and its speed field, with a range of 0 to 1000.
 */
#include "core/EntityData.h"

#include "platform/content/RegisteredType.h"
#include "platform/content/TypeInfo.h"

void EntityData::Describe(TypeInfo<EntityData>& t) {
  t.Field("_speed", &EntityData::_speed, FieldRange::Between(0, 1000));
}

template struct RegisteredType<EntityData>;
