#pragma once
// Registers the on-screen input controls for scene files.
class Registry;

void RegisterInputTypes(Registry& registry);
