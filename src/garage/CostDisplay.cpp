/*
 * Writes a cost as digits into this object's Text, looking the Text up again if the reference is
 * still empty, as when UpdateCost is called before Awake.
 */
#include "garage/CostDisplay.h"

#include "platform/content/RegisteredType.h"
#include "platform/content/TypeInfo.h"
#include "platform/scene/GameObject.h"

#include <string>

void CostDisplay::Describe(TypeInfo<CostDisplay>& t) {
  t.Method("UpdateCost", &CostDisplay::UpdateCost);
}

template struct RegisteredType<CostDisplay>;

void CostDisplay::UpdateCost(int cost) {
  if (!_text) _text = GetComponent<Text>();
  if (_text) _text->SetText(std::to_string(cost));
}
