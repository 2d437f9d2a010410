#pragma once
// Which body each car wears: the player's from PlayerStats' car index, the computer
// cars' drawn at random, and the body the player's race car has put on (for the pit stop).
// One per scene that shows cars; a second one removes its whole object.
#include <vector>

#include "platform/content/TypeInfoFwd.h"
#include "platform/scene/Behaviour.h"
#include "progress/CarSkin.h"
#include "progress/PlayerCarSkinDB.h"

class CarSkinManager : public Behaviour {
 public:
  /// The live manager, or nullptr (a manager of an unloaded scene is gone).
  static CarSkinManager* Instance() { return s_instance.Get(); }

  /// The body the player's race car wears now; empty until it has put one on.
  const AssetRef<CarSkin>& CurrentSkin() const { return _currentSkin; }
  void SetCarSkin(AssetRef<CarSkin> skin) { _currentSkin = std::move(skin); }

  /// The number of bodies the player can own.
  int SkinCount() const;
  /// The body of PlayerStats' car index; past the end the last body, below 0 the first.
  AssetRef<CarSkin> GetPlayerSkin() const;
  /// A body drawn anew for a computer car, or nullptr when the scene sets no list.
  AssetRef<CarSkin> GetRandomCarSkin() const;

  void Awake() override;

  static void Describe(TypeInfo<CarSkinManager>& t);

 private:
  static inline Ref<CarSkinManager> s_instance;

  std::vector<AssetRef<CarSkin>> _carSkinDB;  // the computer cars' bodies
  AssetRef<PlayerCarSkinDB> _playerCarSkinDB;
  AssetRef<CarSkin> _currentSkin;
};
