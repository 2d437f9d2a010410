#pragma once
// Registers the pit-stop tutorial's components.
class Registry;

void RegisterPitstopTutorialTypes(Registry& registry);
