#pragma once
// What every race car shares, whoever drives it: the body shifted across the road ahead
// of a root that the path follower moves along the track, the body's model and front
// wheels, the hit flag, and a rigid body that physics may move only during a hit.
// Each car keeps its own state machine and its own rules on top of this.
#include <memory>
#include <string>
#include <vector>

#include "core/Entity.h"
#include "core/ICar.h"
#include "core/IHitCar.h"
#include "platform/content/TypeInfoFwd.h"
#include "platform/math/Math.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"
#include "platform/scene/Transform.h"
#include "progress/CarSkin.h"
#include "race/PathFollowerController.h"

class RaceCar : public Entity, public ICar, public IHitCar {
 public:
  ~RaceCar() override;

  float GetPointOnPath() const override;
  bool IsHit() const override { return _isHit; }
  Vec3 HitVector() const { return _hitVector; }

  PathFollowerController* PathController() const { return _pathController.get(); }
  GameObject* CarModel() const { return _carModel.Get(); }
  Transform* Body() const { return _car.Get(); }
  const std::vector<Ref<Transform>>& FrontWheels() const { return _frontWheels; }

  /// Only a hit lets physics move the body.
  void FixedUpdate() override;

 protected:
  RaceCar();

  /// The body's fields, set in the scene: body, model, height, front wheels.
  template <class T>
  static void DescribeRaceCar(TypeInfo<T>& t) {
    Entity::DescribeEntity(t);
    t.Field("_car", &RaceCar::_car);
    t.Field("_carModel", &RaceCar::_carModel);
    t.Field("_yOffset", &RaceCar::_yOffset);
    t.Field("_frontWheels", &RaceCar::_frontWheels);
  }

  /// The grid row's path distance, and the body `x` across the road, ahead of the root.
  void PlaceOnGrid(float pathStartPoint, float x);
  /// A path follower on the scene's track path from the grid row, at `speed`.
  void BuildPathFollower(float speed);
  /// The first rigid body under the car.
  void FindRigidbody();
  /// Copies the body's model under the body in place of the scene's and finds its front
  /// wheels by the body's names. False (nothing changed) when the body has no model.
  bool PutOnModel(const CarSkin& skin);
  /// The front wheels of the scene's own model, under their usual names.
  void FindDefaultWheels();
  /// A computer car's body: a random one from the scene's catalogue, its model put on
  /// (the scene's own model and wheels when it has none); `fallback` without catalogue.
  AssetRef<CarSkin> PutOnRandomBody(const AssetRef<CarSkin>& fallback);

  // Set in the scene.
  Ref<Transform> _car;        // the body: shifted across the road, yawed, spun
  Ref<GameObject> _carModel;  // the visible model under the body
  float _yOffset = 0;         // height of the body above the path
  std::vector<Ref<Transform>> _frontWheels;

  // Made at initialisation.
  std::unique_ptr<PathFollowerController> _pathController;
  Ref<Rigidbody> _rigidbody;
  float _pathStartPoint = 0;  // path distance of the grid row
  bool _isHit = false;
  Vec3 _hitVector{0.0f};
};
