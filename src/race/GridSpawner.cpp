/*
 * Builds the grid in a fixed order: free slots first, then the player, then the computer cars from
 * what is left. The free list is the shared state; derived spawners fill it and choose from it,
 * and each slot taken is removed so no two cars get it.
 */
#include "race/GridSpawner.h"

#include "core/ICar.h"
#include "platform/core/Random.h"
#include "platform/scene/GameObject.h"

namespace {
// Where fresh copies wait before the grid takes them, away from the track.
const Vec3 kSpawnPosition(100.0f, 100.0f, 0.0f);
}  // namespace

void GridSpawner::Initialize() {
  if (_isInit) return;
  _openSet = std::vector<Vec3>();
  GeneratePool();
  SpawnPlayer();
  SpawnEnemies();
  // Set before the event, so a handler calling Initialize again does nothing.
  _isInit = true;
  OnCarSpawned.Invoke();
}

void GridSpawner::OnDestroy() { OnCarSpawned.Clear(); }

int GridSpawner::NextGap(int previous) const {
  // With three slots, a gap at 0 is followed by 0 or 1, and one at 2 by 1 or 2.
  if (previous == 0) return RandInt(0, _rowCount - 1);
  if (previous == _rowCount - 1) return RandInt(1, _rowCount);
  return RandInt(0, _rowCount);
}

void GridSpawner::AddRow(int row, int gap) {
  // Centres the row on the path: at distance 2, three slots lie at -2, 0 and 2, four at -3, -1, 1
  // and 3.
  const float c = _rowCount % 2 == 0 ? 0.5f : 0.0f;
  const int h = _rowCount / 2;
  for (int i = 0; i < _rowCount; ++i) {
    if (i == gap) {
      _skippedPlacesInRows[row] = gap;
      continue;
    }
    const float x = (c + static_cast<float>(i - h)) * _rowDistance;
    const float z = static_cast<float>(row) * _placeDistance;
    _openSet.push_back(Vec3(x, 0.0f, z));
  }
}

Vec3 GridSpawner::TakeSlot(size_t index) {
  const Vec3 slot = _openSet[index];
  _openSet.erase(_openSet.begin() + static_cast<std::ptrdiff_t>(index));
  return slot;
}

void GridSpawner::SpawnPlayer() {
  ICar* car = _carPlayer.Get();
  if (!car) return;
  PlacePlayer(car);
  car->InitCar();
}

void GridSpawner::SpawnEnemies() {
  const int free = static_cast<int>(_openSet.size());
  // Asking for 12 cars with 10 free slots gives 10.
  const int n = (_enemyCarCount > 0 && _enemyCarCount <= free) ? _enemyCarCount : free;
  if (n <= 0 || !_carAITemplate) return;
  for (int created = 0; created < n; ++created) {
    GameObject* copy =
        GameObject::Instantiate(_carAITemplate->gameObject(), kSpawnPosition, QuatIdentity());
    if (!copy) return;
    copy->SetActive(false);
    ICar* car = copy->GetComponent<ICar>();
    if (!car) return;
    if (!_openSet.empty()) car->SetCarPosition(TakeEnemySlot());
    car->InitCar();
  }
}
