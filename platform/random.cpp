// The random generator: xoshiro256** seeded through splitmix64, with rejection
// sampling so that every value below the bound is equally likely.
#include "platform/backend.h"
#include "platform/platform.h"

static uint64_t generatorState[4] = {1, 2, 3, 4};

static uint64_t SplitMix64(uint64_t &x) {
  x += 0x9E3779B97F4A7C15ull;
  uint64_t z = x;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

static uint64_t RotateLeft(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

static uint64_t NextRandom() {
  uint64_t *s = generatorState;
  uint64_t result = RotateLeft(s[1] * 5, 7) * 9;
  uint64_t t = s[1] << 17;
  s[2] ^= s[0];
  s[3] ^= s[1];
  s[1] ^= s[2];
  s[0] ^= s[3];
  s[2] ^= t;
  s[3] = RotateLeft(s[3], 45);
  return result;
}

void RandomSeed(uint64_t seed) {
  for (uint64_t &word : generatorState) word = SplitMix64(seed);
}

void Randomize() { RandomSeed(ClockSeedMaterial()); }

int Random(int bound) {
  if (bound < 1) return 0;
  uint64_t range = static_cast<uint64_t>(bound);
  uint64_t limit = UINT64_MAX - UINT64_MAX % range;  // values at or above it would favour small results
  uint64_t value;
  do value = NextRandom();
  while (value >= limit);
  return static_cast<int>(value % range);
}
