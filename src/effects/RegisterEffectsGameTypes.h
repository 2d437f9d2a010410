#pragma once
// The game's effect components, registered by name for scene files.
class Registry;

void RegisterEffectsGameTypes(Registry& registry);
