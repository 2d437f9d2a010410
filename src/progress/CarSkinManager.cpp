/*
 * Keeps one manager reachable through s_instance and picks bodies from two separate sources: the
 * player's ordered list by saved index, and the computer cars' list by chance. Both pickers return
 * an empty reference when their list has nothing.
 */
#include "progress/CarSkinManager.h"

#include <algorithm>

#include "platform/content/RegisteredType.h"
#include "platform/content/TypeInfo.h"
#include "platform/core/Random.h"
#include "progress/PlayerStats.h"

void CarSkinManager::Describe(TypeInfo<CarSkinManager>& t) {
  t.Field("_carSkinDB", &CarSkinManager::_carSkinDB);
  t.Field("_playerCarSkinDB", &CarSkinManager::_playerCarSkinDB);
}

template struct RegisteredType<CarSkinManager>;

void CarSkinManager::Awake() {
  // The first live manager stays; returning here keeps the duplicate out of s_instance.
  if (s_instance && s_instance.Get() != this) {
    GameObject::Destroy(gameObject());
    return;
  }
  s_instance = this;
}

int CarSkinManager::SkinCount() const {
  return _playerCarSkinDB ? static_cast<int>(_playerCarSkinDB->CarSkins().size()) : 0;
}

AssetRef<CarSkin> CarSkinManager::GetPlayerSkin() const {
  const int count = SkinCount();
  // With no bodies the clamp below would get an upper bound of -1, under its lower bound.
  if (count == 0) return nullptr;
  // An index past the bodies there are (a hand-edited or foreign save) shows the last.
  const int index = std::clamp(PlayerStats::CarSkinIndex(), 0, count - 1);
  return _playerCarSkinDB->CarSkins()[static_cast<size_t>(index)];
}

AssetRef<CarSkin> CarSkinManager::GetRandomCarSkin() const {
  if (_carSkinDB.empty()) return nullptr;
  return _carSkinDB[static_cast<size_t>(RandInt(0, static_cast<int>(_carSkinDB.size())))];
}
