/*
 * Gives the scene registry the effects enums and component types, pairing names with their values
 * or classes.
 */
#include "platform/effects/RegisterEffectsTypes.h"

#include "platform/content/Registry.h"
#include "platform/effects/ParticleSystem.h"

class AudioListener;
class Light;

void RegisterEffectsTypes(Registry& registry) {
  // Each string is the text paired with its enumerator, so renaming an enumerator alone leaves the
  // registered name as it was.
  registry.Enum<ParticleStopAction>("ParticleStopAction",
                                    {{"None", ParticleStopAction::None},
                                     {"Disable", ParticleStopAction::Disable},
                                     {"Destroy", ParticleStopAction::Destroy}});
  registry.Enum<ParticleSpace>("ParticleSpace",
                               {{"Local", ParticleSpace::Local}, {"World", ParticleSpace::World}});
  registry.Component<ParticleSystem>("ParticleSystem");
  registry.Component<Light>("Light");
  registry.Component<AudioListener>("AudioListener");
}
