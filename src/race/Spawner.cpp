#include "race/Spawner.h"

#include <algorithm>
#include <cstddef>

#include "core/ICar.h"
#include "platform/content/RegisteredType.h"
#include "platform/content/TypeInfo.h"
#include "platform/core/Random.h"

void Spawner::Describe(TypeInfo<Spawner>& t) { DescribeGrid(t); }

void Spawner::GeneratePool() {
  if (s_enemyCarCountOverride > 0 && _rowCount > 1) {
    // The rearmost row is the player's; every row ahead of it keeps one slot empty.
    const int perRow = _rowCount - 1;
    _enemyCarCount = s_enemyCarCountOverride;
    _placeCount = std::max(_placeCount, 1 + (_enemyCarCount + perRow - 1) / perRow);
  }
  int b = 0;  // the previous row's empty slot
  for (int k = 0; k < _placeCount; ++k) {
    b = NextGap(b);
    AddRow(k, k > 0 ? b : -1);
  }
}

template struct RegisteredType<Spawner>;

void Spawner::PlacePlayer(ICar* car) {
  const size_t h = static_cast<size_t>(_rowCount / 2);
  if (_openSet.empty() || h >= _openSet.size()) return;  // the car keeps its scene place
  car->SetCarPosition(_openSet[h]);
  // The whole rearmost row is the player's alone.
  const size_t rowSize = std::min(_openSet.size(), static_cast<size_t>(_rowCount));
  _openSet.erase(_openSet.begin(), _openSet.begin() + static_cast<std::ptrdiff_t>(rowSize));
}

// One car in three may jump ahead, but only within the rearmost quarter of the grid.
Vec3 Spawner::TakeEnemySlot() {
  if (RandInt(0, 6) < 2) {
    const int j = RandInt(0, static_cast<int>(_openSet.size()) / 4);
    return TakeSlot(static_cast<size_t>(j));
  }
  return TakeSlot(0);
}
