#pragma once
// The word under the stopwatch: what the stopwatch's colour says, in text, so the late
// state does not rest on red alone. Reads its text as the on-time word when shown and
// switches to the late word (and colour) when the stopwatch runs out, unless every part
// was fixed first: the stop is paid then, and the stopwatch running out while the car
// drives away changes nothing.
#include <string>

#include "platform/content/TypeInfoFwd.h"
#include "platform/core/Event.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Object.h"
#include "platform/ui/Text.h"

class StopwatchStatus : public Behaviour {
 public:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  static void Describe(TypeInfo<StopwatchStatus>& t);

 private:
  void ShowLate();

  std::string _lateText = "LATE";
  Color _lateColor{1.0f, 0.35f, 0.3f, 1.0f};
  Ref<Text> _text;  // on this object
  std::string _onTimeText;
  Color _onTimeColor{1.0f, 1.0f, 1.0f, 1.0f};
  bool _settled = false;  // every part fixed: the word stays as it is
  Subscription _timesUpSub;
  Subscription _allFixedSub;
};
