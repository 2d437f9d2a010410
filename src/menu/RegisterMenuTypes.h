#pragma once
class Registry;

/// Registers the pause menu's and the settings screen's components.
void RegisterMenuTypes(Registry& registry);
