#pragma once
// The garage screen's component types (skills, buttons, bars, panels, car).
class Registry;

void RegisterGarageTypes(Registry& registry);
