#include "effects/RegisterEffectsGameTypes.h"

#include "effects/SoundCues.h"
#include "platform/content/Registry.h"

void RegisterEffectsGameTypes(Registry& registry) { registry.Component<SoundCues>("SoundCues"); }
