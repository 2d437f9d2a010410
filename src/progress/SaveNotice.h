#pragma once
// A banner across the top of every screen while the last save failed: progress is then
// held only in memory, and a phone player, who sees no terminal, must know it before
// closing the game. It says so and why, takes no touches, and goes once a save succeeds.
#include <string>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Object.h"

class GameObject;
class Text;

class SaveNotice : public Behaviour {
 public:
  /// Makes the banner, kept across scene loads, hidden until a save fails.
  static SaveNotice* Create();

  /// What the banner says now; empty while it is hidden.
  const std::string& Shown() const { return _shown; }

  void Update() override;

 private:
  Ref<GameObject> _banner;
  Ref<Text> _reason;
  std::string _shown;
};
