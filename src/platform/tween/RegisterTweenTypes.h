#pragma once
// Registers the tween facility's scene types (the rotation component, the eases).
class Registry;

void RegisterTweenTypes(Registry& registry);
