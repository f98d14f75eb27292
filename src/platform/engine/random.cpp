/*
 * Draws integers and floats from one generator shared by the whole process; each draw moves it one
 * step, except an integer draw from an empty range.
 */
#include "platform/engine/random.h"

namespace lumora {

std::mt19937_64& Random::Generator() {
  static std::mt19937_64 generator{1};
  return generator;
}

void Random::InitState(uint64_t seed) { Generator().seed(seed); }

uint64_t Random::Bits() { return Generator()(); }

int Random::Range(int min, int maxExclusive) {
  if (maxExclusive <= min) return min;
  // Widened first because a range from INT_MIN to INT_MAX overflows int.
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - min);
  // Multiply-shift: uniform enough for spans far below 2^32.
  uint64_t r = (Bits() >> 32) * span >> 32;
  return static_cast<int>(min + static_cast<int64_t>(r));
}

// Keeps 53 bits and divides by 2^53-1, so 1 can come up.
float Random::Value() { return static_cast<float>(static_cast<double>(Bits() >> 11) * (1.0 / 9007199254740991.0)); }

float Random::Range(float min, float max) { return min + (max - min) * Value(); }

}  // namespace lumora
