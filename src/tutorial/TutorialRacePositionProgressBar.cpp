/*
 * Lists the tutorial cars for the inherited icon building, then spreads crowded enemy icons above
 * and below the strip's line each frame.
 */
#include "tutorial/TutorialRacePositionProgressBar.h"

#include <algorithm>
#include <utility>

#include "platform/content/RegisteredType.h"
#include "platform/content/TypeInfo.h"
#include "platform/scene/Find.h"
#include "tutorial/TutorialCarAI.h"

void TutorialRacePositionProgressBar::Describe(TypeInfo<TutorialRacePositionProgressBar>& t) {
  DescribeBar(t);
}

template struct RegisteredType<TutorialRacePositionProgressBar>;

void TutorialRacePositionProgressBar::GenerateIcons() {
  // Both lists are emptied first, so a repeated call doesn't list a car twice. They must be filled
  // before BuildIcons runs.
  _tutorialCarAIs.clear();
  _carAIs.clear();
  for (TutorialCarAI* car : FindObjectsOfType<TutorialCarAI>()) {
    _tutorialCarAIs.emplace_back(car);
    _carAIs.emplace_back(static_cast<ICar*>(car));
  }
  BuildIcons();
}

namespace {
constexpr float kApart = 15.0f;  // canvas units above or below the strip's line
}  // namespace

void TutorialRacePositionProgressBar::Update() {
  // The base update goes first, as the spreading below starts from the x positions the icons have
  // after it.
  RacePositionProgressBar::Update();
  std::vector<std::pair<float, RectTransform*>> icons;
  for (const Ref<RectTransform>& icon : _enemyIcons)
    if (icon) icons.emplace_back(icon->AnchoredPosition().x, icon.Get());
  // Sorted by x, each icon needs comparing only with its direct neighbours.
  std::sort(icons.begin(), icons.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  // Along the strip: an icon that overlaps the one before takes the other side of the line.
  float side = 0.0f;
  for (size_t i = 0; i < icons.size(); ++i) {
    RectTransform* icon = icons[i].second;
    const float width = icon->SizeDelta().x;
    const bool overlapsBefore = i > 0 && icons[i].first - icons[i - 1].first < width;
    const bool overlapsAfter = i + 1 < icons.size() && icons[i + 1].first - icons[i].first < width;
    // With icons 40 wide at x 100, 120, 150 and 300, the heights become 15, -15, 15 and 0.
    if (!overlapsBefore)
      side = overlapsAfter ? kApart : 0.0f;
    else
      side = side > 0.0f ? -kApart : kApart;
    // The height is rewritten every frame, so an icon that is no longer crowded returns to the
    // line.
    icon->SetAnchoredPosition(Vec2(icons[i].first, side));
  }
}
