#pragma once
// The tutorial race's component types.
class Registry;

void RegisterTutorialTypes(Registry& registry);
