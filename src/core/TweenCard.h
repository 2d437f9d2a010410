#pragma once
// An interface panel that slides between its on-screen and off-screen anchored positions.
#include "core/AbstractTween.h"
#include "platform/content/SceneEvent.h"
#include "platform/content/TypeInfoFwd.h"
#include "platform/math/Math.h"
#include "platform/ui/RectTransform.h"

class TweenCard : public AbstractTween {
 public:
  static void Describe(TypeInfo<TweenCard>& t);

  void Awake() override;
  void OnDestroy() override;

  /// Slides to the on-screen position; OnCardIn when it arrives.
  void CardIn();
  /// Slides to the off-screen position; OnCardOut when it arrives.
  void CardOut();

  SceneEvent<> OnCardIn;
  SceneEvent<> OnCardOut;

 private:
  void MoveCard(Vec2 endPos, SceneEvent<>* onMoveEnded);

  Vec2 _onScreenPosition{0.0f};   // canvas units, anchored position
  Vec2 _offScreenPosition{0.0f};  // canvas units, anchored position
  bool _isStartingOnScreen = false;
  float _tweenSpeed = 5.0f;  // seconds per slide
  Ref<RectTransform> _rectTransform;
};
