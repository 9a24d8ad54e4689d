// vgachess-magics: searches the magic numbers of the slider tables (engine/sliders.h) and
// prints them as the table of engine/magicnumbers.cpp. A magic number of a square maps
// every occupancy of its mask to an index of as many bits as the mask has, so that two
// occupancies share an index only when their attacks are the same. The search tries
// sparse random numbers from a fixed seed, so that it finds the same table every time.
//
//   vgachess-magics > engine/magicnumbers.cpp
#include <bit>
#include <cstdio>
#include <vector>

#include "engine/sliders.h"

namespace {

uint64_t state = 0x2545f4914f6cdd1dull;

uint64_t Random() {
  state ^= state >> 12;
  state ^= state << 25;
  state ^= state >> 27;
  return state * 0x2545f4914f6cdd1dull;
}

uint64_t FindMagic(int square, bool diagonal) {
  const uint64_t mask = SliderMask(square, diagonal);
  const int bits = std::popcount(mask);
  std::vector<uint64_t> occupancies, attacks;
  uint64_t subset = 0;
  do {
    occupancies.push_back(subset);
    attacks.push_back(WalkedSliderAttacks(square, subset, diagonal));
    subset = (subset - mask) & mask;
  } while (subset);
  std::vector<uint64_t> table(size_t(1) << bits);
  std::vector<int> filledIn(table.size(), -1);
  for (int attempt = 0;; attempt++) {
    const uint64_t magic = Random() & Random() & Random();
    if (std::popcount((mask * magic) >> 56) < 6) continue;  // too few bits reach the index
    bool works = true;
    for (size_t i = 0; i < occupancies.size() && works; i++) {
      const size_t index = size_t((occupancies[i] * magic) >> (64 - bits));
      if (filledIn[index] != attempt) {
        filledIn[index] = attempt;
        table[index] = attacks[i];
      } else if (table[index] != attacks[i]) {
        works = false;
      }
    }
    if (works) return magic;
  }
}

}  // namespace

int main() {
  printf("// The magic numbers of the slider tables (engine/sliders.h), as tools/magic_numbers.cpp\n");
  printf("// finds them: [0] rooks, [1] bishops, by square.\n");
  printf("#include \"engine/sliders.h\"\n\n");
  printf("// clang-format off\n");
  printf("const uint64_t MagicNumbers[2][64] = {\n");
  for (int kind = 0; kind < 2; kind++) {
    printf("  {");
    for (int square = 0; square < 64; square++)
      printf("%s0x%016llxull,", square % 4 ? " " : "\n   ", (unsigned long long)FindMagic(square, kind == 1));
    printf("\n  },\n");
  }
  printf("};\n");
  printf("// clang-format on\n");
  return 0;
}
