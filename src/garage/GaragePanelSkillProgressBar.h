#pragma once
// A skill's bar across every car body: the blue bar at the skill's value on this body
// as a share of the top value of all bodies, the yellow bar one last gain ahead of it.
// Each reaches from the empty position to its own along x: a bar's right end (its pivot)
// is placed between the empty and full positions and its width follows.
#include "core/ProgressBar.h"
#include "platform/content/TypeInfoFwd.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"
#include "platform/ui/RectTransform.h"

class GaragePanelSkillProgressBar : public ProgressBar {
 public:
  /// The skill's level, from its updater.
  void OnSkillLevelUpdated(int skillLevel);
  /// The skill's value for a level on a body.
  virtual float CalculateSkillLevel(int statLevel, int carIndex);
  void SetBarAmount(float amount) override;

  float NewAmount() const { return _newAmount; }

  void Awake() override;

  static void Describe(TypeInfo<GaragePanelSkillProgressBar>& t);

 protected:
  template <class T>
  static void DescribeGarageBar(TypeInfo<T>& t);
  void TakeRects();
  /// The blue bar's fraction; the yellow one a last gain ahead.
  void SetBlueBar(float amount);
  void SetYellowBar();
  static void PlaceAt(RectTransform* rect, float minX, float maxX, float t);
  /// Once: the bars' rectangles and the top of the scale.
  virtual void Init();

  float _maxRectTransX = 0.0f;  // canvas units, local x of a full bar
  float _minRectTransX = 0.0f;  // canvas units, local x of an empty bar
  Ref<GameObject> _blueBar;
  Ref<GameObject> _yellowBar;
  Ref<RectTransform> _blueBarRect;
  Ref<RectTransform> _yellowBarRect;
  float _oldAmount = 0.0f;  // 0..1
  float _newAmount = 0.0f;  // 0..1

 private:
  bool _isInit = false;
};

template <class T>
void GaragePanelSkillProgressBar::DescribeGarageBar(TypeInfo<T>& t) {
  DescribeProgressBar(t);
  t.Field("_maxRectTransX", &GaragePanelSkillProgressBar::_maxRectTransX);
  t.Field("_minRectTransX", &GaragePanelSkillProgressBar::_minRectTransX);
  t.Field("_blueBar", &GaragePanelSkillProgressBar::_blueBar);
  t.Field("_yellowBar", &GaragePanelSkillProgressBar::_yellowBar);
}
