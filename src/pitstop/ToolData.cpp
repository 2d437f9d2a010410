/*
 * Describes the tool asset's two fields by name and registers its type as content.
 */
#include "pitstop/ToolData.h"

#include "platform/content/RegisteredType.h"
#include "platform/content/TypeInfo.h"

void ToolData::Describe(TypeInfo<ToolData>& t) {
  t.Field("_toolType", &ToolData::_toolType);
  t.Field("_isTwoHanded", &ToolData::_isTwoHanded);
}

template struct RegisteredType<ToolData>;
