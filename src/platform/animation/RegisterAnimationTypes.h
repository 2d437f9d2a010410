#pragma once
// Registers the animator and its controller asset for scene files.
class Registry;

void RegisterAnimationTypes(Registry& registry);
