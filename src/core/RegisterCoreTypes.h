#pragma once
class Registry;

/// The core framework's component and asset types.
void RegisterCoreTypes(Registry& registry);
