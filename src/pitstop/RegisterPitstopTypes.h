#pragma once
class Registry;

/// The pit stop's component types: the cars' pit-zone sensor, and the pit-stop scene.
void RegisterPitstopTypes(Registry& registry);
