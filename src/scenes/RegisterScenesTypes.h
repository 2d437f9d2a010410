#pragma once
class Registry;

/// The scene flow's component types.
void RegisterScenesTypes(Registry& registry);
