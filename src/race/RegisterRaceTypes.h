#pragma once
class Registry;

/// The race's component types: start, finish, car states' components.
void RegisterRaceTypes(Registry& registry);
