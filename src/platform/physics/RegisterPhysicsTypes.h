#pragma once
// Registers the physics component types and enums for scene files.
class Registry;

void RegisterPhysicsTypes(Registry& registry);
