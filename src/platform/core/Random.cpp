/*
 * Draws from one Mersenne Twister, built on first use with a fixed seed, so runs that never call
 * Seed repeat the same sequence.
 */
#include "platform/core/Random.h"

#include <random>

namespace {
std::mt19937& Generator() {
  static std::mt19937 g(5489u);
  return g;
}
}  // namespace

void Random::Seed(uint32_t seed) { Generator().seed(seed); }

int Random::RandInt(int a, int b) {
  // An empty range draws nothing, so the sequence does not advance.
  if (b <= a) return a;
  std::uniform_int_distribution<int> d(a, b - 1);
  return d(Generator());
}

float Random::RandFloat(float a, float b) {
  if (b <= a) return a;
  // 24 random bits map onto [0, 1] with both ends reachable.
  const uint32_t bits = Generator()() >> 8;
  const float t = static_cast<float>(bits) / static_cast<float>((1u << 24) - 1u);
  return a + (b - a) * t;
}
