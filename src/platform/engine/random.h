#pragma once
// Every random draw of a run comes from this one seeded generator (--seed), so the same seed
// and the same input give the same run. The mapping from bits to ranges is our own, so a run
// does not depend on the standard library's distributions.
#include <cstdint>
#include <random>

namespace lumora {

class Random {
 public:
  static void InitState(uint64_t seed);
  static uint64_t Bits();
  // Integer in [min, maxExclusive); min when the range is empty.
  static int Range(int min, int maxExclusive);
  // Float in [min, max].
  static float Range(float min, float max);
  // Float in [0, 1].
  static float Value();

 private:
  static std::mt19937_64& Generator();
};

}  // namespace lumora
