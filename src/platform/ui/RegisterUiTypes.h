#pragma once
// Registers the interface components (canvas, rectangles, images, text, buttons,
// the event dispatcher) and their enums for scene files.
class Registry;

void RegisterUiTypes(Registry& registry);
