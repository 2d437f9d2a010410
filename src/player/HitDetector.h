#pragma once
// The player car's extra sensor: a computer car it touches is hit by the player's car.
#include "platform/content/TypeInfoFwd.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Object.h"

class CarPlayer;

class HitDetector : public Behaviour {
 public:
  void OnCollisionEnter(const Collision& collision) override;

  static void Describe(TypeInfo<HitDetector>& t);

 private:
  Ref<CarPlayer> _player;
};
