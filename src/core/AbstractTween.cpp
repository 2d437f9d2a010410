#include "core/AbstractTween.h"

#include <algorithm>

void AbstractTween::OnDestroy() { KillTweens(); }

void AbstractTween::OnDisable() { KillTweens(); }

void AbstractTween::AddTween(TweenHandle tween) {
  // Ended tweens are unaffected by a stop, so forgetting them changes nothing.
  std::erase_if(_tweens, [](const TweenHandle& t) { return !t || !t->IsPlaying(); });
  if (tween) _tweens.push_back(std::move(tween));
}

void AbstractTween::KillTweens() {
  for (auto& t : _tweens)
    if (t) t->Kill();
}
