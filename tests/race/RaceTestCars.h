#pragma once
// Stand-ins for race cars in grid and placement scenes: a computer car and a player's car
// that report where the grid put them, and answer with a path distance set by the test.
#include <vector>

#include "core/Entity.h"
#include "core/ICar.h"
#include "platform/content/RegisteredType.h"
#include "platform/content/Registry.h"
#include "platform/scene/GameObject.h"
#include "player/CarPlayer.h"

// A computer car: records its slot and the order in which the grid initialised it.
class TestCar : public Entity, public ICar {
 public:
  static inline std::vector<Vec3> placed;  // slots handed out, in InitCar order
  static inline int initCount = 0;

  bool IsOnPitstop() const override { return false; }
  bool IsHit() const override { return _isHit; }
  void StartRace() override {}
  void InitCar() override {
    ++initCount;
    if (_hasSlot) placed.push_back(_slot);
    gameObject()->SetActive(true);
  }
  void SetCarPosition(Vec3 pos) override {
    _slot = pos;
    _hasSlot = true;
  }
  // Starts where the grid put it, like a real car before the lights.
  float GetPointOnPath() const override { return _hasSlot ? _slot.z : _point; }

  static void Describe(TypeInfo<TestCar>& t) {
    DescribeEntity(t);
    t.Field("_point", &TestCar::_point);
    t.Field("_isHit", &TestCar::_isHit);
  }

  float _point = 0;  // path distance
  bool _isHit = false;
  Vec3 _slot{0.0f};
  bool _hasSlot = false;
};

// The player's car as the grid and the tracker see it, without building a real car.
class TestPlayer : public CarPlayer {
 public:
  static inline std::vector<Vec3> placed;
  static inline int initCount = 0;

  void SetCarPosition(Vec3 pos) override { placed.push_back(pos); }
  void InitCar() override { ++initCount; }
  float GetPointOnPath() const override { return _point; }

  static void Describe(TypeInfo<TestPlayer>& t) { t.Field("_point", &TestPlayer::_point); }

  float _point = 0;  // path distance
};

// A scene object that is not a car at all.
class NotACar : public Entity {};

inline void RegisterTestCars() {
  Registry::Global().Component<TestCar>("TestCar");
  Registry::Global().Component<TestPlayer>("TestPlayer");
  Registry::Global().Component<NotACar>("NotACar");
  TestCar::placed.clear();
  TestCar::initCount = 0;
  TestPlayer::placed.clear();
  TestPlayer::initCount = 0;
}
