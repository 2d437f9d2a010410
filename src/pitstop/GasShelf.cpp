/*
 * Registers the tank's tool kind and its hose as fields the scene can set.
 */
#include "pitstop/GasShelf.h"

#include "platform/content/RegisteredType.h"
#include "platform/content/TypeInfo.h"

void GasShelf::Describe(TypeInfo<GasShelf>& t) {
  t.Field("_toolType", &GasShelf::_toolType);
  t.Field("_gasHose", &GasShelf::_gasHose);
}

template struct RegisteredType<GasShelf>;
