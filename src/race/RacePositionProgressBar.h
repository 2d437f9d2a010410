#pragma once
// The icon strip: one icon per car slides from the start end to the finish end as the
// car covers the race distance. The player's icon is drawn over the others.
#include <vector>

#include "platform/content/TypeInfoFwd.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Object.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIImage.h"

#include "core/ICar.h"

class RacePositionProgressBar : public Behaviour {
 public:
  /// One icon per active computer car, under the strip; the player's icon goes on top.
  /// Runs once the cars are spawned; templates and switched-off cars get no icon.
  virtual void GenerateIcons();
  /// Moves every icon to its car's share of the race distance.
  void Update() override;
  /// The race distance in path units.
  virtual void SetPathLength(float pathLength) { _pathLength = pathLength; }

  float PathLength() const { return _pathLength; }
  int CarAiCount() const { return _carAiCount; }
  const std::vector<Ref<RectTransform>>& EnemyIcons() const { return _enemyIcons; }

  static void Describe(TypeInfo<RacePositionProgressBar>& t);

 protected:
  template <class T>
  static void DescribeBar(TypeInfo<T>& t) {
    t.Field("_enemyIconTemplate", &RacePositionProgressBar::_enemyIconTemplate);
    t.Field("_playerIcon", &RacePositionProgressBar::_playerIcon);
    t.Field("_carPlayer", &RacePositionProgressBar::_carPlayer);
    t.Field("_minX", &RacePositionProgressBar::_minX);
    t.Field("_maxX", &RacePositionProgressBar::_maxX);
    t.Field("_pathLength", &RacePositionProgressBar::_pathLength);
    t.Method("GenerateIcons", &RacePositionProgressBar::GenerateIcons);
  }
  /// One icon per car in `_carAIs`, the player's icon on top.
  void BuildIcons();
  // An icon's x along the strip for a distance travelled.
  float IconX(float distance) const;
  static void PlaceIcon(RectTransform* icon, float x);

  Ref<UIImage> _enemyIconTemplate;
  Ref<RectTransform> _playerIcon;
  Ref<ICar> _carPlayer;
  std::vector<Ref<ICar>> _carAIs;  // the active computer cars
  int _carAiCount = 0;
  std::vector<Ref<RectTransform>> _enemyIcons;  // index i belongs to _carAIs[i]
  float _minX = -365.0f;                        // canvas units: an icon at the start
  float _maxX = 271.0f;                         // canvas units: an icon at the finish
  float _pathLength = 0.0f;                     // path units
};
