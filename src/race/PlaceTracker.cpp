#include "race/PlaceTracker.h"

#include <cmath>
#include <limits>

#include "core/Entity.h"
#include "platform/content/RegisteredType.h"
#include "platform/content/TypeInfo.h"
#include "platform/scene/Find.h"
#include "platform/scene/GameObject.h"
#include "race/FinishLine.h"

namespace {
// A car destroyed mid-race (its scene unloaded) keeps its entry but sinks to the back.
float Distance(const Ref<ICar>& car) {
  return car ? car->GetPointOnPath() : std::numeric_limits<float>::lowest();
}
}  // namespace

void PlaceTracker::Describe(TypeInfo<PlaceTracker>& t) {
  t.Method("InitializePlaceTracker", &PlaceTracker::InitializePlaceTracker);
  t.Method("UpdatePlace", &PlaceTracker::UpdatePlace);
}

template struct RegisteredType<PlaceTracker>;

void PlaceTracker::Awake() {
  if (_instance && _instance.Get() != this) {
    GameObject::Destroy(gameObject());
    return;
  }
  _instance = this;
}

void PlaceTracker::OnEnable() {
  if (!_raceFinishedSub.Active())
    _raceFinishedSub = FinishLine::RaceFinished.Subscribe([this] {
      if (_isFrozen) return;
      UpdatePlace();
      _isFrozen = true;
    });
}

void PlaceTracker::OnDisable() { _raceFinishedSub.Reset(); }

void PlaceTracker::LateUpdate() {
  if (!_areCarsCollected || _isFrozen) return;
  const int before = _currentPlace;
  SortPlaces();
  _currentPlace = _playerCar ? GetPlace(_playerCar.Get()) : 0;
  if (_currentPlace != before) OnPlaceUpdated.Invoke(_currentPlace);
}

void PlaceTracker::InitializePlaceTracker() {
  GetICars();
  SetPlayer();
  UpdatePlace();
}

void PlaceTracker::GetICars() {
  std::vector<Ref<ICar>> cars;
  for (Entity* entity : FindObjectsOfType<Entity>()) {
    if (auto* car = dynamic_cast<ICar*>(entity)) cars.emplace_back(car);
  }
  _cars = std::move(cars);
  _areCarsCollected = true;
}

void PlaceTracker::SetPlayer() {
  for (ICar* car : FindObjectsOfType<ICar>()) {
    if (car->IsPlayer()) {
      _playerCar = car;
      return;
    }
  }
}

void PlaceTracker::UpdatePlace() {
  if (!_isFrozen) SortPlaces();
  _currentPlace = _playerCar ? GetPlace(_playerCar.Get()) : 0;
  OnPlaceUpdated.Invoke(_currentPlace);
}

void PlaceTracker::SortPlaces() {
  const size_t n = _cars.size();
  if (n < 2) return;
  // Each car's distance read once, then sorted with its car.
  _sortKeys.resize(n);
  for (size_t i = 0; i < n; ++i) _sortKeys[i] = Distance(_cars[i]);
  // Places as a selection sort orders them (equal distances never swap with each other,
  // but a swap that brings a smaller one forward may carry one past the other). Between
  // two frames cars barely move: the order is mostly kept, and with no two distances
  // equal any sort gives the selection sort's order, so an insertion sort (linear on an
  // order that holds) decides it. Only ties need the selection sort itself.
  bool comparable = true;
  for (size_t i = 0; i < n && comparable; ++i) comparable = !std::isnan(_sortKeys[i]);
  bool sorted = comparable;
  for (size_t i = 1; i < n && sorted; ++i) sorted = !(_sortKeys[i] < _sortKeys[i - 1]);
  if (sorted) return;  // a selection sort would swap nothing
  _sortOrder.resize(n);
  for (size_t i = 0; i < n; ++i) _sortOrder[i] = i;
  for (size_t i = 1; i < n; ++i) {
    const size_t moving = _sortOrder[i];
    size_t j = i;
    for (; j > 0 && _sortKeys[moving] < _sortKeys[_sortOrder[j - 1]]; --j)
      _sortOrder[j] = _sortOrder[j - 1];
    _sortOrder[j] = moving;
  }
  bool ties = !comparable;
  for (size_t i = 1; i < n && !ties; ++i)
    ties = !(_sortKeys[_sortOrder[i - 1]] < _sortKeys[_sortOrder[i]]);
  if (!ties) {
    _sortedCars.resize(n);
    for (size_t i = 0; i < n; ++i) _sortedCars[i] = _cars[_sortOrder[i]];
    _cars.swap(_sortedCars);
    return;
  }
  for (size_t i = 0; i + 1 < n; ++i) {
    size_t smallest = i;
    for (size_t j = i + 1; j < n; ++j) {
      if (_sortKeys[j] < _sortKeys[smallest]) smallest = j;
    }
    if (smallest != i) {
      std::swap(_cars[i], _cars[smallest]);
      std::swap(_sortKeys[i], _sortKeys[smallest]);
    }
  }
}

int PlaceTracker::IndexOf(const ICar* car) const {
  if (!car) return -1;
  for (size_t i = 0; i < _cars.size(); ++i) {
    if (_cars[i].Get() == car) return static_cast<int>(i);
  }
  return -1;
}

int PlaceTracker::GetPlace(const ICar* car) const {
  const int index = IndexOf(car);
  return index < 0 ? 0 : static_cast<int>(_cars.size()) - index;
}

int PlaceTracker::GetPlaceCount() const {
  return _areCarsCollected ? static_cast<int>(_cars.size()) : -1;
}

ICar* PlaceTracker::GetLastCar() const {
  for (const Ref<ICar>& car : _cars) {
    if (car && !car->IsHit()) return car.Get();
  }
  return nullptr;
}
