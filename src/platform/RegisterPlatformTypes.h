#pragma once
// The engine's own component types (physics, rendering, interface...).
class Registry;

void RegisterPlatformTypes(Registry& registry);
