#pragma once
// The car in the pit box: dressed in the body the player's race car wears, it breaks as
// many tire and fire places as the car's condition says (and the fuel filler when the tank
// is low), counts them back as they are fixed, and writes the repaired condition back to
// the player's statistics once every part is fixed.
#include <vector>

#include "core/IPitstopTutorial.h"
#include "pitstop/CarPartToFix.h"
#include "pitstop/PitstopManager.h"
#include "platform/content/TypeInfoFwd.h"
#include "platform/core/Event.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"

class CarPitstop : public Behaviour {
 public:
  static constexpr float ModelScale = 0.7f;  ///< of the body's model in the pit box

  /// Called through the repair-finished lists of the tire places, fire places and filler.
  void OnTireFixed();
  void OnFireEliminated();
  void OnTankIsFull();
  /// Writes the counts back to the player's condition (on AllPartsFixed).
  void UpdatePlayerStats();

  int BrokenTiresCount() const { return _brokenTiresCount; }
  int FirePlacesCount() const { return _firePlacesCount; }
  bool IsTankFull() const { return _isTankFull; }

  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

  static void Describe(TypeInfo<CarPitstop>& t);

 private:
  void SetCarSkin();
  void CheckParts();
  /// Breaks the first `count` places that exist.
  static void BreakPlaces(const std::vector<Ref<CarPartToFix>>& places, int count);

  std::vector<Ref<CarPartToFix>> _tirePlaces;  // in breaking order
  std::vector<Ref<CarPartToFix>> _firePlaces;  // in breaking order
  Ref<CarPartToFix> _gasPlace;
  Ref<GameObject> _carModel;  // shown when no body is available
  Ref<PitstopManager> _pistopManager;
  Ref<IPitstopTutorial> _tutorialController;
  int _brokenTiresCount = 0;  // still broken; may stay above 0 with too few places
  int _firePlacesCount = 0;   // still burning
  bool _isTankFull = true;
  Subscription _allPartsFixed;
};
