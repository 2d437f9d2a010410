#pragma once
// Tuning of one actor: its driving, walking or turning speed.
#include "platform/content/Asset.h"
#include "platform/content/TypeInfoFwd.h"

class EntityData : public Asset {
 public:
  float Speed() const { return _speed; }
  void SetSpeed(float speed) { _speed = speed; }  // for code-made assets (tests, tools)
  static void Describe(TypeInfo<EntityData>& t);

 private:
  float _speed = 0;  // units per second (or degrees per second for turning)
};
