/*
 * Binds the body list and the authored index to content fields whose names, unlike the members',
 * carry no underscore.
 */
#include "progress/PlayerCarSkinDB.h"

#include "platform/content/RegisteredType.h"
#include "platform/content/TypeInfo.h"

void PlayerCarSkinDB::Describe(TypeInfo<PlayerCarSkinDB>& t) {
  t.Field("CarSkins", &PlayerCarSkinDB::_carSkins);
  t.Field("CurrentSkinIndex", &PlayerCarSkinDB::_currentSkinIndex);
}

template struct RegisteredType<PlayerCarSkinDB>;
