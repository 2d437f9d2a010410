#include "garage/MoneyPack.h"

#include "platform/content/RegisteredType.h"
#include "platform/content/TypeInfo.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/RectTransform.h"

void MoneyPack::Describe(TypeInfo<MoneyPack>& t) {
  t.Field("_duration", &MoneyPack::_duration);
  t.Field("_to", &MoneyPack::_to);
}

template struct RegisteredType<MoneyPack>;

void MoneyPack::Init(Ref<Transform> to, int money) {
  _to = to;
  _money = money;
  gameObject()->SetActive(true);
  MoveMoney();
}

// A pack with no target stays where it is and never hands in its share.
void MoneyPack::MoveMoney() {
  if (!_to) return;
  auto* rect = GetComponent<RectTransform>();
  auto* toRect = _to->gameObject()->GetComponent<RectTransform>();
  if (rect && toRect) {
    // Interface packs live in another rectangle than the counter: they fly to the point
    // where the counter is on screen, expressed in their own anchored position.
    const Vec2 from = rect->AnchoredPosition();
    rect->SetScreenPosition(toRect->ScreenPosition());
    const Vec2 to = rect->AnchoredPosition();
    rect->SetAnchoredPosition(from);
    _tween = Tweens::AnchorPos(rect, to, _duration);
  } else {
    _tween = Tweens::LocalMove(transform(), _to->LocalPosition(), _duration);
  }
  _tween->SetLink(this);
  _tween->OnComplete([this] { AddMoney(); });
  AddTween(_tween);
}

void MoneyPack::AddMoney() {
  MoneyDelivered.Invoke(_money, this);
  AnyDelivered.Invoke();
  gameObject()->SetActive(false);
  if (_tween) _tween->Kill();
}
