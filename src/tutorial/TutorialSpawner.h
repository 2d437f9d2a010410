#pragma once
// The tutorial race's grid: the player alone in the middle of the rearmost row, one empty
// grid row ahead of it, and the tutorial cars in fixed slots ahead of that, so the first
// contact and the first overtakes come the same way every time.
#include "race/GridSpawner.h"

class TutorialSpawner : public GridSpawner {
 public:
  static void Describe(TypeInfo<TutorialSpawner>& t);

 protected:
  void GeneratePool() override;
  void PlacePlayer(ICar* car) override;
  Vec3 TakeEnemySlot() override;
};
