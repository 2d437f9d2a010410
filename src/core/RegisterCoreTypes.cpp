#include "core/RegisterCoreTypes.h"
#include "core/GaugeWarning.h"

#include "core/EntityData.h"
#include "core/EventSystemSingleton.h"
#include "core/ObjectSwitch.h"
#include "core/ProgressBar.h"
#include "core/TweenCard.h"
#include "core/TweenImageFade.h"
#include "core/TweenScaleBlob.h"
#include "core/UIColors.h"
#include "platform/content/Registry.h"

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
