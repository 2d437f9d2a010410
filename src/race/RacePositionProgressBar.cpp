#include "race/RacePositionProgressBar.h"

#include <algorithm>

#include "platform/content/RegisteredType.h"
#include "platform/content/TypeInfo.h"
#include "platform/math/Math.h"
#include "platform/scene/Find.h"
#include "platform/scene/GameObject.h"

void RacePositionProgressBar::GenerateIcons() {
  _carAIs.clear();
  for (ICar* car : FindObjectsOfType<ICar>())
    if (!car->IsPlayer()) _carAIs.emplace_back(car);
  BuildIcons();
}

void RacePositionProgressBar::BuildIcons() {
  _carAiCount = static_cast<int>(_carAIs.size());
  _enemyIcons.clear();
  for (int i = 0; i < _carAiCount; ++i) {
    GameObject* copy = _enemyIconTemplate
                           ? GameObject::Instantiate(_enemyIconTemplate->gameObject(), transform())
                           : nullptr;
    // The template is a hidden object; its copies are the visible icons.
    if (copy) copy->SetActive(true);
    _enemyIcons.emplace_back(copy ? copy->GetComponent<RectTransform>() : nullptr);
  }
  // Drawn last, so the player's icon is never hidden under a rival's.
  if (_playerIcon) _playerIcon->transform()->SetAsLastSibling();
}

void RacePositionProgressBar::Update() {
  // Without a race distance there is no share of it to show.
  if (_enemyIcons.empty() || _pathLength <= 0.0f) return;
  const size_t count = std::min(static_cast<size_t>(_carAiCount), _enemyIcons.size());
  for (size_t i = 0; i < count && i < _carAIs.size(); ++i) {
    if (_carAIs[i] && _enemyIcons[i])
      PlaceIcon(_enemyIcons[i].Get(), IconX(_carAIs[i]->GetPointOnPath()));
  }
  if (_playerIcon && _carPlayer) PlaceIcon(_playerIcon.Get(), IconX(_carPlayer->GetPointOnPath()));
}

float RacePositionProgressBar::IconX(float distance) const {
  return Lerp(_minX, _maxX, distance / _pathLength);
}

// The strip runs along the icon's anchored x; its height on the strip stays.
void RacePositionProgressBar::PlaceIcon(RectTransform* icon, float x) {
  const Vec2 p = icon->AnchoredPosition();
  icon->SetAnchoredPosition(Vec2(x, p.y));
}

void RacePositionProgressBar::Describe(TypeInfo<RacePositionProgressBar>& t) { DescribeBar(t); }

template struct RegisteredType<RacePositionProgressBar>;
