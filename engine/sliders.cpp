// Slider attacks from tables, filled once at start-up.
#include "engine/sliders.h"

#include <bit>

SliderSquare SliderSquares[2][64];
uint64_t MagicAttacks[RookEntries + BishopEntries];
uint64_t ExtractAttacks[RookEntries + BishopEntries];

namespace {

bool Inside(int file, int rank) { return file >= 0 && file < 8 && rank >= 0 && rank < 8; }

// Every subset of `mask`, one after the other from the empty one (the carry-rippler).
template <class Visit>
void ForEachSubset(uint64_t mask, Visit visit) {
  uint64_t subset = 0;
  do {
    visit(subset);
    subset = (subset - mask) & mask;
  } while (subset);
}

bool squaresSet = false, magicFilled = false;
[[maybe_unused]] bool extractFilled = false;  // only a processor with PEXT fills its tables

void SetSquares() {
  if (squaresSet) return;
  uint32_t offset = 0;
  for (int kind = 0; kind < 2; kind++)
    for (int square = 0; square < 64; square++) {
      SliderSquare &s = SliderSquares[kind][square];
      s.mask = SliderMask(square, kind == 1);
      s.magic = MagicNumbers[kind][square];
      s.offset = offset;
      s.shift = uint8_t(64 - std::popcount(s.mask));
      offset += uint32_t(1) << std::popcount(s.mask);
    }
  squaresSet = true;
}

}  // namespace

uint64_t WalkedSliderAttacks(int square, uint64_t occupied, bool diagonal) {
  uint64_t attacks = 0;
  for (int line = diagonal ? FirstDiagonal : 0; line < (diagonal ? 8 : FirstDiagonal); line++) {
    const int df = LineFile[line], dr = LineRank[line];
    for (int f = square / 8 + df, r = square % 8 + dr; Inside(f, r); f += df, r += dr) {
      attacks |= uint64_t(1) << (f * 8 + r);
      if (occupied & (uint64_t(1) << (f * 8 + r))) break;
    }
  }
  return attacks;
}

uint64_t SliderMask(int square, bool diagonal) {
  uint64_t mask = 0;
  for (int line = diagonal ? FirstDiagonal : 0; line < (diagonal ? 8 : FirstDiagonal); line++) {
    const int df = LineFile[line], dr = LineRank[line];
    for (int f = square / 8 + df, r = square % 8 + dr; Inside(f + df, r + dr); f += df, r += dr)
      mask |= uint64_t(1) << (f * 8 + r);
  }
  return mask;
}

namespace {

// The walk's attacks, found from each line's squares up to its first occupied one: four
// times quicker, which the page's start feels.
uint64_t LineAttacks(int square, uint64_t occupied, bool diagonal) {
  uint64_t attacks = 0;
  for (int line = diagonal ? FirstDiagonal : 0; line < (diagonal ? 8 : FirstDiagonal); line++) {
    const uint64_t squares = Lines.of[square][line], blockers = squares & occupied;
    const int first = LineRises(line) ? std::countr_zero(blockers) : 63 - std::countl_zero(blockers);
    attacks |= blockers ? squares & ~Lines.of[first][line] : squares;
  }
  return attacks;
}

// Every square's entries of `table`, at the index `index` gives each occupancy.
template <class Index>
void FillTable(uint64_t *table, Index index) {
  SetSquares();
  for (int kind = 0; kind < 2; kind++)
    for (int square = 0; square < 64; square++) {
      const SliderSquare &s = SliderSquares[kind][square];
      ForEachSubset(s.mask, [&](uint64_t occupied) {
        table[s.offset + index(s, occupied)] = LineAttacks(square, occupied, kind == 1);
      });
    }
}

}  // namespace

void FillMagicTables() {
  if (magicFilled) return;
  FillTable(MagicAttacks, [](const SliderSquare &s, uint64_t occupied) { return (occupied * s.magic) >> s.shift; });
  magicFilled = true;
}

void FillExtractTables() {
#if defined(__x86_64__) && defined(__GNUC__)
  if (extractFilled) return;
  FillTable(ExtractAttacks, [](const SliderSquare &s, uint64_t occupied) { return ExtractBits(occupied, s.mask); });
  extractFilled = true;
#endif
}
