/*
 * Places a panel at one of two anchored positions on waking and slides it between them on request.
 * CardIn and CardOut both go through MoveCard, which starts the tween, links it to this component
 * and fires the matching scene event on completion. Awake has to find the RectTransform first:
 * without one a slide is skipped and its event does not fire.
 */
#include "core/TweenCard.h"

#include "platform/content/RegisteredType.h"
#include "platform/content/TypeInfo.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Tweens.h"

void TweenCard::Describe(TypeInfo<TweenCard>& t) {
  t.Field("OnCardIn", &TweenCard::OnCardIn);
  t.Field("OnCardOut", &TweenCard::OnCardOut);
  t.Field("_onScreenPosition", &TweenCard::_onScreenPosition);
  t.Field("_offScreenPosition", &TweenCard::_offScreenPosition);
  t.Field("_isStartingOnScreen", &TweenCard::_isStartingOnScreen);
  t.Field("_tweenSpeed", &TweenCard::_tweenSpeed);
  t.Method("CardIn", &TweenCard::CardIn);
  t.Method("CardOut", &TweenCard::CardOut);
}

template struct RegisteredType<TweenCard>;

void TweenCard::Awake() {
  _rectTransform = GetComponent<RectTransform>();
  if (!_rectTransform) return;
  _rectTransform->SetAnchoredPosition(_isStartingOnScreen ? _onScreenPosition : _offScreenPosition);
}

void TweenCard::OnDestroy() { AbstractTween::OnDestroy(); }

void TweenCard::CardIn() { MoveCard(_onScreenPosition, &OnCardIn); }

void TweenCard::CardOut() { MoveCard(_offScreenPosition, &OnCardOut); }

void TweenCard::MoveCard(Vec2 endPos, SceneEvent<>* onMoveEnded) {
  if (!_rectTransform) return;
  TweenHandle tween = Tweens::AnchorPos(_rectTransform.Get(), endPos, _tweenSpeed);
  // The callback holds a plain pointer to an event inside this card, so it must not run once the
  // card is gone.
  tween->SetLink(this).OnComplete([onMoveEnded] {
    if (onMoveEnded) onMoveEnded->Invoke();
  });
  // Comes last because the handle is moved away here.
  AddTween(std::move(tween));
}
