#pragma once
// What the race's and the tutorial's grid spawners share: the grid's size and spacing
// set in the scene, its free slots, the once-only set-up that builds the grid, places the
// player and copies the computer cars from their template, and the event that follows.
// Each spawner decides where the gaps are and which slots the cars take.
#include <cstddef>
#include <map>
#include <vector>

#include "core/Entity.h"
#include "platform/content/SceneEvent.h"
#include "platform/content/TypeInfoFwd.h"
#include "platform/math/Math.h"
#include "platform/scene/Object.h"
#include "race/AbstractSpawner.h"

class ICar;

class GridSpawner : public AbstractSpawner {
 public:
  /// Raised once every car is on the grid.
  SceneEvent<> OnCarSpawned;

  /// Builds the grid, places the player and the computer cars; once only.
  void Initialize() final;

  bool IsInit() const { return _isInit; }
  /// The slots still free: (lateral offset, 0, path distance), rearmost row first.
  const std::vector<Vec3>& OpenSet() const { return _openSet; }
  /// Grid row index -> the slot left empty in it.
  const std::map<int, int>& SkippedPlacesInRows() const { return _skippedPlacesInRows; }

  void OnDestroy() override;

 protected:
  /// The grid's fields, set in the scene.
  template <class T>
  static void DescribeGrid(TypeInfo<T>& t) {
    t.Field("OnCarSpawned", &GridSpawner::OnCarSpawned);
    t.Field("_carPlayer", &GridSpawner::_carPlayer);
    t.Field("_carAITemplate", &GridSpawner::_carAITemplate);
    t.Field("_rowCount", &GridSpawner::_rowCount, FieldRange::Between(0, 16));
    t.Field("_placeCount", &GridSpawner::_placeCount, FieldRange::Between(0, 64));
    t.Field("_enemyCarCount", &GridSpawner::_enemyCarCount);
    t.Field("_rowDistance", &GridSpawner::_rowDistance);
    t.Field("_placeDistance", &GridSpawner::_placeDistance);
    t.Method("Initialize", &T::Initialize);
  }

  /// Fills the free list, rearmost row first, and records each row's gap.
  virtual void GeneratePool() = 0;
  /// Where the player starts; takes its slot and those that must stay empty around it.
  virtual void PlacePlayer(ICar* car) = 0;
  /// Where the next computer car starts, taken from the free list.
  virtual Vec3 TakeEnemySlot() = 0;

  /// The next row's empty slot, drawn from the previous row's: it moves at most to the
  /// middle from an edge, never across the road.
  int NextGap(int previous) const;
  /// Adds grid row `row` to the free list, leaving out slot `gap` (none if negative).
  void AddRow(int row, int gap);
  /// Takes the slot at `index` out of the free list.
  Vec3 TakeSlot(size_t index);

  int _rowCount = 0;            // slots per grid row
  int _placeCount = 0;          // grid rows
  int _enemyCarCount = 1;       // 0 or less: one per free slot
  float _rowDistance = 0.0f;    // world units between slots
  float _placeDistance = 0.0f;  // path units between grid rows
  std::map<int, int> _skippedPlacesInRows;
  std::vector<Vec3> _openSet;

 private:
  void SpawnPlayer();
  void SpawnEnemies();

  Ref<ICar> _carPlayer;
  Ref<Entity> _carAITemplate;
  bool _isInit = false;
};
