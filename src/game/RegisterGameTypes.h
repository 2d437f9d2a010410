#pragma once
// Every component and asset type of the game, registered in one visible place.
class Registry;

void RegisterGameTypes(Registry& registry);
