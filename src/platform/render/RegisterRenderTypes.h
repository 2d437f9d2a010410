#pragma once
// Registers the drawing components (meshes, roads, render settings) and their enums.
class Registry;
void RegisterRenderTypes(Registry& registry);
