#pragma once
// The tutorials' component types: the tutorial race and the first pit stops' lessons.
class Registry;

void RegisterTutorialTypes(Registry& registry);
