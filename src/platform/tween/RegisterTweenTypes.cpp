/*
 * Gives the registry the scene names of the easing curves and of the rotation component.
 */
#include "platform/tween/RegisterTweenTypes.h"

#include "platform/content/Registry.h"
#include "platform/tween/Ease.h"

// RotationTween stays incomplete here, so the Component call below has to compile without its size
// or members.
class RotationTween;

void RegisterTweenTypes(Registry& registry) {
  registry.Enum<Ease>("Ease", {{"Linear", Ease::Linear},
                               {"InQuad", Ease::InQuad},
                               {"OutQuad", Ease::OutQuad},
                               {"InOutQuad", Ease::InOutQuad},
                               {"InCubic", Ease::InCubic},
                               {"OutCubic", Ease::OutCubic},
                               {"InOutCubic", Ease::InOutCubic},
                               {"InOutSine", Ease::InOutSine}});
  registry.Component<RotationTween>("RotationTween");
}
