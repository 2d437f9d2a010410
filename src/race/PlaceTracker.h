#pragma once
// The race order: every car sorted by how far it has come along the track path (its
// unwrapped distance: laps, then the way into the lap), and the player's place in it. The
// order is refreshed every frame, so the place shown is right at every moment, in the pit
// lane and across the line; it is raised when it changes and whenever it is asked for
// (detector volumes, the return from the pit stop, the race end). At the player's finish
// the order is taken a last time and kept: the cars that drive past the stopped car
// afterwards finished behind it.
#include <vector>

#include "core/ICar.h"
#include "platform/content/TypeInfoFwd.h"
#include "platform/core/Event.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Object.h"

class PlaceTracker : public Behaviour {
 public:
  /// The player's place after each update (1 is the leader, 0 when the player is absent).
  static inline Event<int> OnPlaceUpdated;

  /// The scene's tracker; empty once it was destroyed with its scene.
  static PlaceTracker* Instance() { return _instance.Get(); }

  /// Collects the race's cars and the player, then updates the place. Once all cars exist.
  void InitializePlaceTracker();
  /// Sorts the cars, stores the player's place and raises OnPlaceUpdated with it.
  void UpdatePlace();
  /// The place of `car` in the last sort, 0 when it is not in the race.
  int GetPlace(const ICar* car) const;
  /// The number of cars, -1 before the tracker was initialised.
  int GetPlaceCount() const;
  /// The rearmost car that is not in its hit reaction, or nullptr.
  ICar* GetLastCar() const;
  int CurrentPlace() const { return _currentPlace; }

  /// The order is kept as it stood at the player's finish.
  bool IsFrozen() const { return _isFrozen; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

  static void Describe(TypeInfo<PlaceTracker>& t);

 private:
  void GetICars();
  void SetPlayer();
  void SortPlaces();
  int IndexOf(const ICar* car) const;

  static inline Ref<PlaceTracker> _instance;

  int _currentPlace = 0;
  std::vector<Ref<ICar>> _cars;    // ascending distance: index 0 is the rearmost
  std::vector<float> _sortKeys;    // SortPlaces' distances, kept to spare an allocation
  std::vector<size_t> _sortOrder;  // and its working space
  std::vector<Ref<ICar>> _sortedCars;
  bool _areCarsCollected = false;
  Ref<ICar> _playerCar;
  bool _isFrozen = false;
  Subscription _raceFinishedSub;
};
