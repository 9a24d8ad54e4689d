// Included by tests/ only: the fuzz tests' random numbers, apart from any generator of the
// programs under test.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// splitmix64: the same sequence on every machine.
struct FuzzRandom {
  uint64_t state;
  uint64_t Next() {
    uint64_t z = (state += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
  }
  int Below(int n) { return int(Next() % uint64_t(n)); }
  int Between(int low, int high) { return low + Below(high - low + 1); }
  bool Chance(int percent) { return Below(100) < percent; }
  template <typename T, size_t N>
  const T &Pick(const T (&list)[N]) {
    return list[Below(int(N))];
  }
  const std::string &Pick(const std::vector<std::string> &list) { return list[size_t(Below(int(list.size())))]; }
};
