#pragma once
// The purchase button under a skill: enabled while the price is affordable, greyed when
// not, "MAX" at double size once the skill is at its top level. Pulses for attention.
#include <string>

#include "core/TweenScaleBlob.h"
#include "core/UIColors.h"
#include "garage/SkillUpdater.h"
#include "platform/content/Asset.h"
#include "platform/content/SceneEvent.h"
#include "platform/content/TypeInfoFwd.h"
#include "platform/core/Event.h"
#include "platform/math/Math.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Shadow.h"
#include "platform/ui/Text.h"

class UpgradeButton : public Behaviour {
 public:
  /// Once per button life: remembers the caption and listens to the money.
  void FirstInit();
  /// Back to uninitialised (the garage panel closing).
  void ResetButton();
  /// The skill's price changed (its updater's cost event).
  void OnCostUpdated(int newCost);
  /// The player's money changed.
  void OnMoneyUpdated(int money);
  /// One attention pulse, at most one per `_timeBetween`.
  void Blob();

  bool IsMaxLevelReached() const { return _isMaxLevelReached; }

  void OnDestroy() override { _moneyRecount.Reset(); }

  static void Describe(TypeInfo<UpgradeButton>& t);

 private:
  void Init();
  void OnMaxLevelReached();
  void EnableButton(bool value);
  void ApplyColors(bool enabled);

  Ref<TweenScaleBlob> _blob;
  float _timeBetween = 1.0f;  // seconds
  // The two backgrounds, one shown at a time; the disabled one carries a lock.
  Ref<GameObject> _enabledButton;
  Ref<GameObject> _disabledButton;
  Ref<Text> _text;   // the caption
  Ref<Text> _count;  // the price
  Ref<GameObject> _moneyImage;
  AssetRef<UIColors> _uiColors;
  SceneEvent<> _maxLevelReached;
  Color _enabledTextColor;
  Color _disabledTextColor;
  Color _disabledTextShadow{0, 0, 0, 1};
  Color _enabledTextShadow{0, 0, 0, 1};
  Color _enabledCountTextColor;
  Color _disabledCountTextColor;
  Color _enabledCountShadowColor{0, 0, 0, 1};
  Color _disabledCountShadowColor{0, 0, 0, 1};
  Ref<Shadow> _textShadow;
  Ref<Shadow> _countShadow;
  Ref<Button> _button;
  double _t = -1e9;  // game time of the last pulse, seconds
  bool _isInit = false;
  bool _isFirstInit = false;
  int _cost = 100;
  Ref<SkillUpdater> _skillUpdater;
  bool _isMaxLevelReached = false;
  int _defaultFontSize = 40;
  std::string _max;
  std::string _buttonText;
  Subscription _moneyRecount;
};
