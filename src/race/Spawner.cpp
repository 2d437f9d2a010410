#include "race/Spawner.h"

#include <algorithm>
#include <cstddef>

#include "core/ICar.h"
#include "platform/core/Random.h"
#include "platform/scene/GameObject.h"

namespace {
// Where fresh copies wait before the grid takes them, away from the track.
const Vec3 kSpawnPosition(100.0f, 100.0f, 0.0f);
}  // namespace

void Spawner::Describe(TypeInfo<Spawner>& t) {
  t.Field("OnCarSpawned", &Spawner::OnCarSpawned);
  t.Field("_carPlayer", &Spawner::_carPlayer);
  t.Field("_carAITemplate", &Spawner::_carAITemplate);
  t.Field("_rowCount", &Spawner::_rowCount);
  t.Field("_placeCount", &Spawner::_placeCount);
  t.Field("_enemyCarCount", &Spawner::_enemyCarCount);
  t.Field("_rowDistance", &Spawner::_rowDistance);
  t.Field("_placeDistance", &Spawner::_placeDistance);
  t.Method("Initialize", &Spawner::Initialize);
}

void Spawner::Initialize() {
  if (_isInit) return;
  GeneratePool();
  SpawnPlayer();
  SpawnEnemies();
  _isInit = true;
  OnCarSpawned.Invoke();
}

void Spawner::OnDestroy() { OnCarSpawned.Clear(); }

void Spawner::GeneratePool() {
  if (s_enemyCarCountOverride > 0 && _rowCount > 1) {
    // The rearmost row is the player's; every row ahead of it keeps one slot empty.
    const int perRow = _rowCount - 1;
    _enemyCarCount = s_enemyCarCountOverride;
    _placeCount = std::max(_placeCount, 1 + (_enemyCarCount + perRow - 1) / perRow);
  }
  _openSet = std::vector<Vec3>();
  GeneratePointsWithSkipOneInThree();
}

void Spawner::GeneratePointsWithSkipOneInThree() {
  const float c = _rowCount % 2 == 0 ? 0.5f : 0.0f;
  const int h = _rowCount / 2;
  int b = 0;  // the previous row's empty slot
  for (int k = 0; k < _placeCount; ++k) {
    // The empty slot moves at most to the middle from an edge, never across the road.
    if (b == 0)
      b = RandInt(0, _rowCount - 1);
    else if (b == _rowCount - 1)
      b = RandInt(1, _rowCount);
    else
      b = RandInt(0, _rowCount);
    for (int i = 0; i < _rowCount; ++i) {
      if (k > 0 && i == b) {
        _skippedPlacesInRows[k] = b;
        continue;
      }
      const float x = (c + static_cast<float>(i - h)) * _rowDistance;
      const float z = static_cast<float>(k) * _placeDistance;
      _openSet.push_back(Vec3(x, 0.0f, z));
    }
  }
}

void Spawner::SpawnPlayer() {
  ICar* car = _carPlayer.Get();
  if (!car) return;
  SetPlayerPositionInTheBack(car);
  car->InitCar();
}

void Spawner::SetPlayerPositionInTheBack(ICar* car) {
  const size_t h = static_cast<size_t>(_rowCount / 2);
  if (_openSet.empty() || h >= _openSet.size()) return;  // the car keeps its scene place
  car->SetCarPosition(_openSet[h]);
  // The whole rearmost row is the player's alone.
  const size_t rowSize = std::min(_openSet.size(), static_cast<size_t>(_rowCount));
  _openSet.erase(_openSet.begin(), _openSet.begin() + static_cast<std::ptrdiff_t>(rowSize));
}

void Spawner::SpawnEnemies() {
  const int free = static_cast<int>(_openSet.size());
  const int n = (_enemyCarCount > 0 && _enemyCarCount <= free) ? _enemyCarCount : free;
  if (n <= 0 || !_carAITemplate) return;
  for (int created = 0; created < n; ++created) {
    GameObject* copy =
        GameObject::Instantiate(_carAITemplate->gameObject(), kSpawnPosition, QuatIdentity());
    if (!copy) return;
    copy->SetActive(false);
    ICar* car = copy->GetComponent<ICar>();
    if (!car) return;
    // One car in three may jump ahead, but only within the rearmost quarter of the grid.
    if (RandInt(0, 6) < 2) {
      if (!_openSet.empty()) {
        const int j = RandInt(0, static_cast<int>(_openSet.size()) / 4);
        car->SetCarPosition(TakeSlot(static_cast<size_t>(j)));
      }
    } else if (!_openSet.empty()) {
      car->SetCarPosition(TakeSlot(0));
    }
    car->InitCar();
  }
}

Vec3 Spawner::TakeSlot(size_t index) {
  const Vec3 slot = _openSet[index];
  _openSet.erase(_openSet.begin() + static_cast<std::ptrdiff_t>(index));
  return slot;
}
