#include "effects/RegisterEffectsGameTypes.h"

#include "effects/AnimatedTire.h"
#include "effects/Driver.h"
#include "effects/DustPool.h"
#include "effects/HurtPanel.h"
#include "effects/ImpactEffects.h"
#include "effects/LightSwitch.h"
#include "effects/SoundCues.h"
#include "platform/content/Registry.h"

void RegisterEffectsGameTypes(Registry& registry) {
  registry.Component<SoundCues>("SoundCues");
  registry.Component<DustPool>("DustPool");
  registry.Component<ImpactEffects>("ImpactEffects");
  registry.Component<Driver>("Driver");
  registry.Component<AnimatedTire>("AnimatedTire");
  registry.Component<LightSwitch>("LightSwitch");
  registry.Component<HurtPanel>("HurtPanel");
}
