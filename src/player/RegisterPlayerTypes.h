#pragma once
class Registry;

/// The player car's component types: car, steering, damage, camera.
void RegisterPlayerTypes(Registry& registry);
