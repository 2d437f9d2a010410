#pragma once
// The player's car bodies in progression order: entry i is the body of car index i.
#include <vector>

#include "platform/content/Asset.h"
#include "platform/content/TypeInfoFwd.h"
#include "progress/CarSkin.h"

class PlayerCarSkinDB : public Asset {
 public:
  const std::vector<AssetRef<CarSkin>>& CarSkins() const { return _carSkins; }
  /// Authored but unused: the live index is PlayerStats::CarSkinIndex().
  int CurrentSkinIndex() const { return _currentSkinIndex; }

  static void Describe(TypeInfo<PlayerCarSkinDB>& t);

 private:
  std::vector<AssetRef<CarSkin>> _carSkins;
  int _currentSkinIndex = 0;
};
