#pragma once
// How far a level got: reported by Analytics::LevelEvent, by name.
#include <cstdint>

enum class LevelState : int32_t { start = 0, completeRound = 1, fail = 2 };

/// The state's name as the analytics events carry it ("start", "completeRound", "fail").
const char* LevelStateName(LevelState state);
