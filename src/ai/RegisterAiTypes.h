#pragma once
class Registry;

/// The computer cars' component types: car and damage model.
void RegisterAiTypes(Registry& registry);
