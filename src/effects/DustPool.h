#pragma once
// Puffs of dust where the walking mechanic's feet are: at most one every `_tBetween`
// seconds of game time, taken from a pool of copies of the puff template (a puff hides
// itself when its effect has played, which frees it). The pool grows when every copy is
// showing and never shrinks; switched off it hides its puffs, and they go with it.
#include <vector>

#include "core/IDustEmitter.h"
#include "platform/content/TypeInfoFwd.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"

class DustPool : public Behaviour, public IDustEmitter {
 public:
  void DustStep() override;

  /// The copies made so far, showing or hidden.
  const std::vector<Ref<GameObject>>& Puffs() const { return _dustPool; }

  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;

  static void Describe(TypeInfo<DustPool>& t);

 private:
  void Build();
  GameObject* MakePuff();
  GameObject* FreePuff();

  Ref<GameObject> _dustPart;  // template of one puff
  std::vector<Ref<GameObject>> _dustPool;
  int _size = 10;          // copies made in advance
  double _time = 0.0;      // game seconds of the last puff
  float _tBetween = 0.1f;  // seconds between puffs
  bool _built = false;
};
