#pragma once
// The sandbox scene's demo components (content/scenes/sandbox.json).
class Registry;

void RegisterSandboxTypes(Registry& registry);
