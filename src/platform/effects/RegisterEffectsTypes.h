#pragma once
// Registers particle systems, lights and audio listeners for scene files.
class Registry;

void RegisterEffectsTypes(Registry& registry);
