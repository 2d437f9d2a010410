#pragma once
// The race's starting grid: a number of grid rows behind the start, each with a number of
// slots across the road. The player's car starts alone on the rearmost row; the computer
// cars are copied from their template and fill the grid from the back forwards. Every
// row but the rearmost leaves one slot empty, so the field is staggered.
#include <map>
#include <vector>

#include "core/Entity.h"
#include "platform/content/Registry.h"
#include "platform/content/SceneEvent.h"
#include "platform/math/Math.h"
#include "platform/scene/Object.h"
#include "race/AbstractSpawner.h"

class ICar;

class Spawner : public AbstractSpawner {
 public:
  /// Raised once every car is on the grid.
  SceneEvent<> OnCarSpawned;

  /// Builds the grid, places the player and the computer cars; once only.
  void Initialize() override;

  bool IsInit() const { return _isInit; }
  /// The slots still free: (lateral offset, 0, path distance), rearmost row first.
  const std::vector<Vec3>& OpenSet() const { return _openSet; }
  /// Grid row index -> the slot left empty in it (rows after the rearmost).
  const std::map<int, int>& SkippedPlacesInRows() const { return _skippedPlacesInRows; }

  void OnDestroy() override;

  /// Fields every grid from now on with `count` computer cars instead of the scene's own
  /// number, adding grid rows as needed (0 or less: the scene's number). For benchmarks.
  static void SetEnemyCarCountOverride(int count) { s_enemyCarCountOverride = count; }

  static void Describe(TypeInfo<Spawner>& t);

 private:
  void GeneratePool();
  void GeneratePointsWithSkipOneInThree();
  void SpawnPlayer();
  void SetPlayerPositionInTheBack(ICar* car);
  void SpawnEnemies();
  // Takes the slot at `index` out of the free list.
  Vec3 TakeSlot(size_t index);

  Ref<ICar> _carPlayer;
  Ref<Entity> _carAITemplate;
  int _rowCount = 0;            // slots per grid row
  int _placeCount = 0;          // grid rows
  int _enemyCarCount = 1;       // 0 or less: one per free slot
  float _rowDistance = 0.0f;    // world units between slots
  float _placeDistance = 0.0f;  // path units between grid rows
  std::map<int, int> _skippedPlacesInRows;
  bool _isInit = false;
  std::vector<Vec3> _openSet;
  static inline int s_enemyCarCountOverride = 0;
};
