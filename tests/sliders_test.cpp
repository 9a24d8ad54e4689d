// The slider tables: for every square and every occupancy of its lines, with pieces
// beyond them too, both tables give the attacks of the walk along the lines.
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/sliders.h"

namespace {

TEST(Sliders, TablesGiveTheWalkedAttacksForEveryOccupancy) {
  FillMagicTables();
  const bool extract = ProcessorPathAvailable(ProcessorPath::Extract);
  if (extract) FillExtractTables();
  uint64_t noise = 0x9e3779b97f4a7c15ull;  // pieces outside the mask change nothing
  for (const bool diagonal : {false, true})
    for (int square = 0; square < 64; square++) {
      const uint64_t mask = SliderMask(square, diagonal);
      uint64_t subset = 0;
      do {
        noise ^= noise << 13;
        noise ^= noise >> 7;
        noise ^= noise << 17;
        const uint64_t occupied = subset | (noise & ~mask);
        const uint64_t walked = WalkedSliderAttacks(square, occupied, diagonal);
        ASSERT_EQ(walked, diagonal ? MagicBishopAttacks(square, occupied) : MagicRookAttacks(square, occupied))
            << "square " << square << " occupancy " << std::hex << occupied;
#if defined(__x86_64__) && defined(__GNUC__)
        if (extract) {
          ASSERT_EQ(walked, diagonal ? ExtractBishopAttacks(square, occupied) : ExtractRookAttacks(square, occupied))
              << "square " << square << " occupancy " << std::hex << occupied;
        }
#endif
        subset = (subset - mask) & mask;
      } while (subset);
    }
}

// The masks leave out each line's last square, and the walk stops on the first piece.
TEST(Sliders, MaskAndWalkOnKnownSquares) {
  constexpr auto Bit = [](int file, int rank) { return uint64_t(1) << ((file - 1) * 8 + (rank - 1)); };
  const int a1 = 0, d4 = 3 * 8 + 3;
  uint64_t rookA1 = 0;
  for (int i = 2; i <= 7; i++) rookA1 |= Bit(1, i) | Bit(i, 1);
  EXPECT_EQ(rookA1, SliderMask(a1, false));
  EXPECT_EQ(12, __builtin_popcountll(SliderMask(a1, false)));
  EXPECT_EQ(9, __builtin_popcountll(SliderMask(d4, true)));
  // A rook on d4 with pieces on d6 and f4: up to d6, right to f4, all the way down and left.
  const uint64_t attacks = WalkedSliderAttacks(d4, Bit(4, 6) | Bit(6, 4), false);
  EXPECT_EQ(Bit(4, 5) | Bit(4, 6) | Bit(5, 4) | Bit(6, 4) | Bit(4, 3) | Bit(4, 2) | Bit(4, 1) | Bit(3, 4) | Bit(2, 4) |
                Bit(1, 4),
            attacks);
}

}  // namespace
