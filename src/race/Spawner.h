#pragma once
// The race's starting grid: a number of grid rows behind the start, each with a number of
// slots across the road. The player's car starts alone on the rearmost row; the computer
// cars are copied from their template and fill the grid from the back forwards. Every
// row but the rearmost leaves one slot empty, so the field is staggered.
#include "race/GridSpawner.h"

class Spawner : public GridSpawner {
 public:
  /// Fields every grid from now on with `count` computer cars instead of the scene's own
  /// number, adding grid rows as needed (0 or less: the scene's number). For benchmarks.
  static void SetEnemyCarCountOverride(int count) { s_enemyCarCountOverride = count; }

  static void Describe(TypeInfo<Spawner>& t);

 protected:
  void GeneratePool() override;
  void PlacePlayer(ICar* car) override;
  Vec3 TakeEnemySlot() override;

 private:
  static inline int s_enemyCarCountOverride = 0;
};
