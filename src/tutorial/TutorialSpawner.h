#pragma once
// The tutorial race's grid: the player alone in the middle of the rearmost row, one empty
// grid row ahead of it, and the tutorial cars in fixed slots ahead of that, so the first
// contact and the first overtakes come the same way every time.
#include <map>
#include <vector>

#include "core/Entity.h"
#include "platform/content/Registry.h"
#include "platform/content/SceneEvent.h"
#include "platform/math/Math.h"
#include "platform/scene/Object.h"
#include "race/AbstractSpawner.h"

class ICar;

class TutorialSpawner : public AbstractSpawner {
 public:
  /// Raised once every car is on the grid.
  SceneEvent<> OnCarSpawned;

  /// Builds the grid, places the player and the tutorial cars; once only.
  void Initialize() override;

  bool IsInit() const { return _isInit; }
  /// The slots still free: (lateral offset, 0, path distance), rearmost row first.
  const std::vector<Vec3>& OpenSet() const { return _openSet; }
  /// Grid row index -> the slot left empty in it.
  const std::map<int, int>& SkippedPlacesInRows() const { return _skippedPlacesInRows; }

  void OnDestroy() override;

  static void Describe(TypeInfo<TutorialSpawner>& t);

 private:
  void GeneratePool();
  void GeneratePoints();
  void SpawnPlayer();
  void SpawnEnemies();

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
};
