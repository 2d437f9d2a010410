#pragma once
// Integer arithmetic that wraps at 32 bits, as the game's counters and level sums always
// have: absurd values from a damaged save never overflow into undefined behaviour.
#include <cstdint>

inline int32_t WrapInt32(int64_t value) {
  return static_cast<int32_t>(static_cast<uint32_t>(value));
}
