#include "tutorial/TutorialSpawner.h"

#include <algorithm>
#include <cstddef>

#include "core/ICar.h"
#include "platform/content/RegisteredType.h"
#include "platform/content/TypeInfo.h"

namespace {
// Rows 3 to 5 have their gaps where the lesson wants them: the field is staggered so
// that the player meets one car at a time.
bool FixedEmptySlot(int row, int rowCount, int& slot) {
  switch (row) {
    case 3:
      slot = 0;
      return true;
    case 4:
      slot = rowCount - 1;
      return true;
    case 5:
      slot = 1;
      return true;
    default:
      return false;
  }
}
}  // namespace

void TutorialSpawner::Describe(TypeInfo<TutorialSpawner>& t) { DescribeGrid(t); }

void TutorialSpawner::GeneratePool() {
  _skippedPlacesInRows.clear();
  int b = 0;  // the previous row's empty slot
  for (int k = 0; k < _placeCount; ++k) {
    if (!FixedEmptySlot(k, _rowCount, b)) b = NextGap(b);  // as on the race grid
    // Rows 0 and 2 are full: row 0 is the player's, row 2 the first wall of cars.
    const bool full = k == 0 || k == 2;
    AddRow(k, full ? -1 : b);
  }
}

template struct RegisteredType<TutorialSpawner>;

void TutorialSpawner::PlacePlayer(ICar* car) {
  const size_t h = static_cast<size_t>(_rowCount / 2);
  if (_openSet.empty() || h >= _openSet.size()) return;
  car->SetCarPosition(_openSet[h]);
  // Rows 0 and 1 stay empty but for the player: a free grid row before the field.
  const size_t cleared =
      std::min(_openSet.size(), static_cast<size_t>(std::max(0, 2 * _rowCount - 1)));
  _openSet.erase(_openSet.begin(), _openSet.begin() + static_cast<std::ptrdiff_t>(cleared));
}

// Every tutorial car takes the next free slot: no car jumps ahead.
Vec3 TutorialSpawner::TakeEnemySlot() { return TakeSlot(0); }
