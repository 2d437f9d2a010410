/*
 * Enters the core layer's two asset types and its components in the given registry under string
 * names.
 */
#include "core/RegisterCoreTypes.h"

#include "core/EntityData.h"
#include "core/UIColors.h"
#include "platform/content/Registry.h"

// Declarations are enough here because the components serve only as template arguments;
// TweenCard.cpp, for one, instantiates RegisteredType where the whole class is visible.
class EventSystemSingleton;
class GaugeWarning;
class ObjectSwitch;
class ProgressBar;
class TweenCard;
class TweenImageFade;
class TweenScaleBlob;

void RegisterCoreTypes(Registry& registry) {
  registry.AssetType<EntityData>("EntityData");
  registry.AssetType<UIColors>("UIColors");
  registry.Component<ProgressBar>("ProgressBar");
  registry.Component<GaugeWarning>("GaugeWarning");
  registry.Component<TweenCard>("TweenCard");
  registry.Component<TweenImageFade>("TweenImageFade");
  registry.Component<ObjectSwitch>("ObjectSwitch");
  registry.Component<TweenScaleBlob>("TweenScaleBlob");
  registry.Component<EventSystemSingleton>("EventSystemSingleton");
}
