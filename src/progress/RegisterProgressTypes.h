#pragma once
// The progress subsystem's component and asset types.
class Registry;

void RegisterProgressTypes(Registry& registry);
