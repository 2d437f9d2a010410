#pragma once
// Registers the spline path for scene files.
class Registry;

void RegisterSplineTypes(Registry& registry);
