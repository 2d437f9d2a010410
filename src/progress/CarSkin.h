#pragma once
// One car body: its model template, the names of its front wheels inside the model,
// its base values, its place in the player's progression and its display name.
#include <string>
#include <vector>

#include "platform/content/Asset.h"
#include "platform/content/TypeInfoFwd.h"
#include "platform/scene/GameObject.h"

class CarSkin : public Asset {
 public:
  /// The model template that cars copy, or nullptr.
  GameObject* GetCarModel() const { return _carModel.Get(); }
  /// {right front, left front} wheel names; empty when either wheel is missing.
  std::vector<std::string> GetFrontWheelsNames() const;

  float BaseCarDurability() const { return _baseCarDurability; }
  float BaseTankCapacity() const { return _baseTankCapacity; }
  float BaseTireDurability() const { return _baseTireDurability; }
  float BasePitstopSpeed() const { return _basePitstopSpeed; }
  int CarSkinIndex() const { return _carSkinIndex; }
  const std::string& CarName() const { return _carName; }

  static void Describe(TypeInfo<CarSkin>& t);

 private:
  Ref<GameObject> _carModel;  // "@templates/....json"
  // Nodes of the model ("@templates/....json#Wheels/FrontR"); only their names are used.
  Ref<GameObject> _frontR;
  Ref<GameObject> _frontL;
  Ref<GameObject> _backL;
  Ref<GameObject> _backR;
  float _baseCarDurability = 10;
  float _baseTankCapacity = 10;
  float _baseTireDurability = 10;
  float _basePitstopSpeed = 10;  // base of the mechanic's walk, the repair speed, AI stop time
  int _carSkinIndex = 0;
  std::string _carName;
};
