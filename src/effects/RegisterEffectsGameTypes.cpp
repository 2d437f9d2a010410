/*
 * Enters the effect components in the caller's registry, each under a string that matches its
 * class name.
 */
#include "effects/RegisterEffectsGameTypes.h"

#include "platform/content/Registry.h"

// Incomplete types suffice here; LightSwitch and SoundCues, for example, instantiate
// RegisteredType in their own source files.
class AnimatedTire;
class Driver;
class DustPool;
class HurtPanel;
class ImpactEffects;
class LightSwitch;
class SoundCues;

void RegisterEffectsGameTypes(Registry& registry) {
  registry.Component<SoundCues>("SoundCues");
  registry.Component<DustPool>("DustPool");
  registry.Component<ImpactEffects>("ImpactEffects");
  registry.Component<Driver>("Driver");
  registry.Component<AnimatedTire>("AnimatedTire");
  registry.Component<LightSwitch>("LightSwitch");
  registry.Component<HurtPanel>("HurtPanel");
}
