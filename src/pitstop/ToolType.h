#pragma once
// The kinds of tool a mechanic can carry; each repairable part needs one of them.
#include <cstdint>

enum class ToolType : int32_t { Tire = 0, FireExtinguisher = 1, GasHose = 2 };
