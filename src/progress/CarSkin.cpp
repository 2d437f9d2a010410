/*
 * Binds a car body's fields to their content names and reads the front wheel names from the
 * referenced nodes on request.
 */
#include "progress/CarSkin.h"

#include "platform/content/RegisteredType.h"
#include "platform/content/TypeInfo.h"

void CarSkin::Describe(TypeInfo<CarSkin>& t) {
  t.Field("_carModel", &CarSkin::_carModel);
  t.Field("_frontR", &CarSkin::_frontR);
  t.Field("_frontL", &CarSkin::_frontL);
  t.Field("_backL", &CarSkin::_backL);
  t.Field("_backR", &CarSkin::_backR);
  t.Field("_baseCarDurability", &CarSkin::_baseCarDurability);
  t.Field("_baseTankCapacity", &CarSkin::_baseTankCapacity);
  t.Field("_baseTireDurability", &CarSkin::_baseTireDurability);
  t.Field("_basePitstopSpeed", &CarSkin::_basePitstopSpeed);
  // The range matches PlayerStats::MaxCarSkinIndex, which is also 99.
  t.Field("_carSkinIndex", &CarSkin::_carSkinIndex, FieldRange::Between(0, 99));
  t.Field("_carName", &CarSkin::_carName);
}

template struct RegisteredType<CarSkin>;

std::vector<std::string> CarSkin::GetFrontWheelsNames() const {
  // Both names or none, so a lone wheel is never returned in the wrong position.
  if (!_frontR || !_frontL) return {};
  return {_frontR->Name(), _frontL->Name()};
}
