#include "player/HitDetector.h"

#include "ai/CarAI.h"
#include "platform/physics/Collision.h"
#include "platform/scene/GameObject.h"
#include "player/CarPlayer.h"

void HitDetector::Describe(TypeInfo<HitDetector>& t) { t.Field("_player", &HitDetector::_player); }

void HitDetector::OnCollisionEnter(const Collision& collision) {
  if (!_player || !collision.gameObject) return;
  if (CarAI* car = collision.gameObject->GetComponentInParent<CarAI>()) _player->HitCar(car);
}
