#pragma once
// The fuel tank: always hands out its one hose.
#include "pitstop/IRepairShelf.h"
#include "platform/content/TypeInfoFwd.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"

class GasShelf : public Behaviour, public IRepairShelf {
 public:
  ::ToolType ToolType() const override { return _toolType; }
  GameObject* GetTool() override { return _gasHose.Get(); }

  static void Describe(TypeInfo<GasShelf>& t);

 private:
  ::ToolType _toolType = ::ToolType::GasHose;
  Ref<GameObject> _gasHose;  // the nozzle
};
