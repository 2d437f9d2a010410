#pragma once
// On the animated child of the rolling tire that a returned spare plays on its way back
// to the rack: the clip's end hides the whole rolling copy, ready for the next return.
#include "platform/content/TypeInfoFwd.h"
#include "platform/scene/Behaviour.h"

class AnimatedTire : public Behaviour {
 public:
  /// Hides the parent object (the rolling copy); a tire without a parent hides itself.
  void DisableTire();

  static void Describe(TypeInfo<AnimatedTire>& t);
};
