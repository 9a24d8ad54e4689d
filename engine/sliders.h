// Included by engine/movegen.cpp, tools/ (the search for the magic numbers) and tests/.
// The squares a rook or a bishop attacks from a square, whatever stands on the board,
// looked up in tables: the occupied squares of the slider's lines (its mask, without the
// last square of each line, which blocks nothing behind it) are turned into an index by a
// multiplication with the square's magic number, or, where the processor has the
// instruction, by extracting the masked bits in order (PEXT); each way has its own table.
// Bits are board cells (bit i = BoardCells[i], file-major).
#pragma once
#include <cstdint>

// The eight lines from a square, as (file, rank) steps: the rook's first, then the
// bishop's, each group in the order the move generator walks them.
inline constexpr int8_t LineFile[8] = {0, 0, 1, -1, 1, 1, -1, -1};
inline constexpr int8_t LineRank[8] = {1, -1, 0, 0, 1, -1, 1, -1};
constexpr int FirstDiagonal = 4;
// Lines whose squares have rising bit indices (up a rank, towards the h-file).
constexpr bool LineRises(int line) { return LineFile[line] * 8 + LineRank[line] > 0; }

// The squares of each line from each square to the edge of the board, as bits.
struct LineSquares {
  uint64_t of[64][8];
};
constexpr LineSquares FindLineSquares() {
  LineSquares lines = {};
  for (int square = 0; square < 64; square++)
    for (int line = 0; line < 8; line++)
      for (int f = square / 8 + LineFile[line], r = square % 8 + LineRank[line]; f >= 0 && f < 8 && r >= 0 && r < 8;
           f += LineFile[line], r += LineRank[line])
        lines.of[square][line] |= uint64_t(1) << (f * 8 + r);
  return lines;
}
inline constexpr LineSquares Lines = FindLineSquares();

struct SliderSquare {
  uint64_t mask;    // the occupied squares that can block a line from this square
  uint64_t magic;   // maps the masked occupancy to an index (the top `bits` of the product)
  uint32_t offset;  // the first entry of this square in the kind's table
  uint8_t shift;    // 64 minus the number of bits in the mask
};

// [0] rooks, [1] bishops.
extern SliderSquare SliderSquares[2][64];
extern const uint64_t MagicNumbers[2][64];  // found by tools/magic_numbers.cpp
constexpr int RookEntries = 102400, BishopEntries = 5248;
extern uint64_t MagicAttacks[RookEntries + BishopEntries];
extern uint64_t ExtractAttacks[RookEntries + BishopEntries];

// The attacks of a rook (diagonal false) or a bishop on `square`, by walking each line
// from it to the first occupied square: how the tables are filled, and what they must
// give.
uint64_t WalkedSliderAttacks(int square, uint64_t occupied, bool diagonal);
// The blocking squares of a slider on `square`.
uint64_t SliderMask(int square, bool diagonal);
// Fills the multiplication's tables, or the extraction's (which only a processor with
// PEXT may fill); a second call does nothing.
void FillMagicTables();
void FillExtractTables();

inline uint64_t MagicRookAttacks(int square, uint64_t occupied) {
  const SliderSquare &s = SliderSquares[0][square];
  return MagicAttacks[s.offset + (((occupied & s.mask) * s.magic) >> s.shift)];
}
inline uint64_t MagicBishopAttacks(int square, uint64_t occupied) {
  const SliderSquare &s = SliderSquares[1][square];
  return MagicAttacks[s.offset + (((occupied & s.mask) * s.magic) >> s.shift)];
}

#if defined(__x86_64__) && defined(__GNUC__)
// The instruction itself, so that no function needs to be compiled for BMI2: only a
// processor that has it may run this.
[[gnu::always_inline]] inline uint64_t ExtractBits(uint64_t source, uint64_t mask) {
  uint64_t result;
  asm("pextq %2, %1, %0" : "=r"(result) : "r"(source), "rm"(mask));
  return result;
}
inline uint64_t ExtractRookAttacks(int square, uint64_t occupied) {
  const SliderSquare &s = SliderSquares[0][square];
  return ExtractAttacks[s.offset + ExtractBits(occupied, s.mask)];
}
inline uint64_t ExtractBishopAttacks(int square, uint64_t occupied) {
  const SliderSquare &s = SliderSquares[1][square];
  return ExtractAttacks[s.offset + ExtractBits(occupied, s.mask)];
}
#endif
