#pragma once
// A car's pit-zone sensor: reports when its trigger volume enters and leaves a pit-zone
// volume (a collider on one of the `_pitstopZoneLayer` layers); other layers are ignored.
#include "platform/content/TypeInfoFwd.h"
#include "platform/core/Event.h"
#include "platform/physics/Collider.h"
#include "platform/physics/LayerMask.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"

class PitstopEnterController : public Behaviour {
 public:
  /// True on entering the pit zone, false on leaving it.
  Event<bool> PitstopZoneEntered;

  void OnTriggerEnter(Collider* other) override {
    if (IsPitZone(other)) PitstopZoneEntered.Invoke(true);
  }
  void OnTriggerExit(Collider* other) override {
    if (IsPitZone(other)) PitstopZoneEntered.Invoke(false);
  }

  static void Describe(TypeInfo<PitstopEnterController>& t);

 private:
  bool IsPitZone(const Collider* other) const {
    return other && _pitstopZoneLayer.Contains(other->gameObject()->Layer());
  }

  LayerMask _pitstopZoneLayer;  // the layers of the pit-zone volumes
};
