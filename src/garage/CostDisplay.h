#pragma once
// The price under an upgrade button, in digits.
#include "platform/content/TypeInfoFwd.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Object.h"
#include "platform/ui/Text.h"

class CostDisplay : public Behaviour {
 public:
  void UpdateCost(int cost);

  void Awake() override { _text = GetComponent<Text>(); }

  static void Describe(TypeInfo<CostDisplay>& t);

 private:
  Ref<Text> _text;
};
