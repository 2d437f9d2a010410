#include "tutorial/TutorialSpawner.h"

#include <algorithm>
#include <cstddef>

#include "core/ICar.h"
#include "platform/core/Random.h"
#include "platform/scene/GameObject.h"

namespace {
// Where fresh copies wait before the grid takes them, away from the track.
const Vec3 kSpawnPosition(100.0f, 100.0f, 0.0f);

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

void TutorialSpawner::Describe(TypeInfo<TutorialSpawner>& t) {
  t.Field("OnCarSpawned", &TutorialSpawner::OnCarSpawned);
  t.Field("_carPlayer", &TutorialSpawner::_carPlayer);
  t.Field("_carAITemplate", &TutorialSpawner::_carAITemplate);
  t.Field("_rowCount", &TutorialSpawner::_rowCount);
  t.Field("_placeCount", &TutorialSpawner::_placeCount);
  t.Field("_enemyCarCount", &TutorialSpawner::_enemyCarCount);
  t.Field("_rowDistance", &TutorialSpawner::_rowDistance);
  t.Field("_placeDistance", &TutorialSpawner::_placeDistance);
  t.Method("Initialize", &TutorialSpawner::Initialize);
}

void TutorialSpawner::Initialize() {
  if (_isInit) return;
  GeneratePool();
  SpawnPlayer();
  SpawnEnemies();
  _isInit = true;
  OnCarSpawned.Invoke();
}

void TutorialSpawner::OnDestroy() { OnCarSpawned.Clear(); }

void TutorialSpawner::GeneratePool() {
  _openSet = std::vector<Vec3>();
  _skippedPlacesInRows.clear();
  GeneratePoints();
}

void TutorialSpawner::GeneratePoints() {
  const float c = _rowCount % 2 == 0 ? 0.5f : 0.0f;
  const int h = _rowCount / 2;
  int b = 0;  // the previous row's empty slot
  for (int k = 0; k < _placeCount; ++k) {
    if (!FixedEmptySlot(k, _rowCount, b)) {
      // As on the race grid: the gap moves at most to the middle from an edge.
      if (b == 0)
        b = RandInt(0, _rowCount - 1);
      else if (b == _rowCount - 1)
        b = RandInt(1, _rowCount);
      else
        b = RandInt(0, _rowCount);
    }
    // Rows 0 and 2 are full: row 0 is the player's, row 2 the first wall of cars.
    const bool full = k == 0 || k == 2;
    for (int i = 0; i < _rowCount; ++i) {
      if (!full && i == b) {
        _skippedPlacesInRows[k] = b;
        continue;
      }
      const float x = (c + static_cast<float>(i - h)) * _rowDistance;
      const float z = static_cast<float>(k) * _placeDistance;
      _openSet.push_back(Vec3(x, 0.0f, z));
    }
  }
}

void TutorialSpawner::SpawnPlayer() {
  ICar* car = _carPlayer.Get();
  if (!car) return;
  const size_t h = static_cast<size_t>(_rowCount / 2);
  if (!_openSet.empty() && h < _openSet.size()) {
    car->SetCarPosition(_openSet[h]);
    // Rows 0 and 1 stay empty but for the player: a free grid row before the field.
    const size_t cleared =
        std::min(_openSet.size(), static_cast<size_t>(std::max(0, 2 * _rowCount - 1)));
    _openSet.erase(_openSet.begin(), _openSet.begin() + static_cast<std::ptrdiff_t>(cleared));
  }
  car->InitCar();
}

void TutorialSpawner::SpawnEnemies() {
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
    car->SetCarPosition(_openSet.front());
    _openSet.erase(_openSet.begin());
    car->InitCar();
  }
}
