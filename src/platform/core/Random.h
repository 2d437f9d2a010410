#pragma once
// The one global random generator of the game, seedable for repeatable runs.
#include <cstdint>

class Random {
 public:
  static void Seed(uint32_t seed);
  /// Uniform integer in [a, b-1]; a when b <= a.
  static int RandInt(int a, int b);
  /// Uniform float in [a, b], both ends included.
  static float RandFloat(float a, float b);
};

inline int RandInt(int a, int b) { return Random::RandInt(a, b); }
inline float RandFloat(float a, float b) { return Random::RandFloat(a, b); }
