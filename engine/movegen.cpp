// Legal move generation. The order of a table is fixed: squares in the scan order of
// the side, then the candidates of each piece in its own order, because the search
// and the leaf scoring keep the first of equally valued moves.
//
// Legality is decided from the board's bits, without making a move: the king's
// situation is analysed once per call (in check or not, by what, which own pieces
// shield it from a slider); a pinned piece keeps the moves along its pin, a king step
// is refused where an opponent piece attacks the destination with the king's own
// square counted empty, and castling and en passant are tested on the occupancy after
// the move. While in check from one piece, the other moves are legal exactly when they
// capture the checker or block its line; against two checkers only the king can move.
// The tables are the same, entry for entry, as those of the plain make/test/unmake of
// every candidate.
//
// The same rules also only count the moves (perft's last level), from the attack sets
// of the pieces and the opponent's attack map, or stop at the first piece that has one,
// and a probe answers whether a legal move goes to one square (the leaf scoring's
// question about the replies to a capture).
//
// Counting bits and the slider tables come in up to three forms, one per processor
// feature (ProcessorPath): every generator template takes the form as its `Cpu`.
#include <bit>
#include <cstring>

#include "engine/engine.h"
#include "engine/sliders.h"

namespace {

// Squares are indices into BoardCells, (file - 1) * 8 + (rank - 1): one file up is +8.
constexpr int IndexOf(int file, int rank) { return (file - 1) * 8 + (rank - 1); }
constexpr int FileOf(int index) { return (index >> 3) + 1; }
constexpr int RankOf(int index) { return (index & 7) + 1; }
constexpr uint64_t Bit(int index) { return uint64_t(1) << index; }
constexpr uint64_t Rank1 = 0x0101010101010101ull, Rank8 = Rank1 << 7;

// ---------------------------------------------------------------- processor forms

// Any processor: the slider tables by multiplication, and the bits counted by the
// compiler's own means (a few instructions where the processor has no count).
struct Portable {
  static int Count(uint64_t x) {
#if defined(__POPCNT__) || !defined(__x86_64__)
    return std::popcount(x);
#else
    x -= (x >> 1) & 0x5555555555555555ull;
    x = (x & 0x3333333333333333ull) + ((x >> 2) & 0x3333333333333333ull);
    x = (x + (x >> 4)) & 0x0f0f0f0f0f0f0f0full;
    return int((x * 0x0101010101010101ull) >> 56);
#endif
  }
  static uint64_t Rook(int square, uint64_t occupied) { return MagicRookAttacks(square, occupied); }
  static uint64_t Bishop(int square, uint64_t occupied) { return MagicBishopAttacks(square, occupied); }
};

#if defined(__x86_64__) && defined(__GNUC__)
// The instructions themselves, so that no function needs to be compiled for them: the
// package runs on every x86-64 processor, and only one that has them takes these forms.
struct WithCount : Portable {
  [[gnu::always_inline]] static int Count(uint64_t x) {
    uint64_t count;
    asm("popcntq %1, %0" : "=r"(count) : "rm"(x));
    return int(count);
  }
};
struct WithExtract : WithCount {
  static uint64_t Rook(int square, uint64_t occupied) { return ExtractRookAttacks(square, occupied); }
  static uint64_t Bishop(int square, uint64_t occupied) { return ExtractBishopAttacks(square, occupied); }
};
#endif

// ---------------------------------------------------------------- geometry

constexpr int8_t KnightFile[8] = {1, 1, -1, -1, 2, 2, -2, -2};
constexpr int8_t KnightRank[8] = {2, -2, 2, -2, 1, -1, 1, -1};
// The king's steps in its candidate order; castling follows steps 4 and 7.
constexpr int8_t KingFile[8] = {1, 1, -1, -1, 1, 0, 0, -1};
constexpr int8_t KingRank[8] = {1, -1, 1, -1, 0, -1, 1, 0};
constexpr int StepTowardsH = 4, StepTowardsA = 7;

struct Ray {
  uint8_t length;
  uint8_t squares[7];  // nearest first
};

struct TargetList {
  uint8_t length;
  uint8_t squares[8];
};

// Per-square target lists in candidate order, all inside the board, so the
// generators never test bounds.
struct MoveTables {
  Ray rays[64][8];
  TargetList knight[64];
  uint64_t knightMask[64];
  int8_t kingStep[64][8];  // -1 where the step leaves the board
  uint64_t kingNearMask[64];
  uint64_t straightLines[64], diagonalLines[64];  // the squares of the four rook and bishop rays
  uint64_t pawnsTaking[2][64];                    // [white][to]: where a pawn of that colour stands that attacks `to`
  int8_t direction[64][64];                       // [from][to]: the ray from one to the other, or -1
  uint16_t fileRank[64];                          // the square as the two entry bytes file, rank
  uint64_t quietWord[64];                         // [to]: a quiet entry's bytes 3 to 5
  uint8_t scanSquare[2][64];                      // [white][k]: the square of the k-th bit of the scan's order
};

constexpr bool Inside(int file, int rank) { return file >= 1 && file <= 8 && rank >= 1 && rank <= 8; }

constexpr MoveTables BuildTables() {
  MoveTables t = {};
  for (int sq = 0; sq < 64; sq++)
    for (int to = 0; to < 64; to++) t.direction[sq][to] = -1;
  for (int k = 0; k < 64; k++) {
    t.scanSquare[0][k] = uint8_t((k & 7) * 8 + (k >> 3));
    t.scanSquare[1][k] = uint8_t((k & 7) * 8 + 7 - (k >> 3));
  }
  for (int sq = 0; sq < 64; sq++) {
    const int f = FileOf(sq), r = RankOf(sq);
    t.fileRank[sq] = uint16_t(f | (r << 8));
    t.quietWord[sq] = uint64_t(t.fileRank[sq]) << 16 | uint64_t(Quiet) << 32;
    for (int d = 0; d < 8; d++) {
      Ray &ray = t.rays[sq][d];
      for (int tf = f + LineFile[d], tr = r + LineRank[d]; Inside(tf, tr); tf += LineFile[d], tr += LineRank[d]) {
        ray.squares[ray.length++] = uint8_t(IndexOf(tf, tr));
        (d < FirstDiagonal ? t.straightLines : t.diagonalLines)[sq] |= Bit(IndexOf(tf, tr));
        t.direction[sq][IndexOf(tf, tr)] = int8_t(d);
      }
    }
    for (int i = 0; i < 8; i++) {
      const int nf = f + KnightFile[i], nr = r + KnightRank[i];
      if (Inside(nf, nr)) {
        t.knight[sq].squares[t.knight[sq].length++] = uint8_t(IndexOf(nf, nr));
        t.knightMask[sq] |= Bit(IndexOf(nf, nr));
      }
      const int kf = f + KingFile[i], kr = r + KingRank[i];
      t.kingStep[sq][i] = Inside(kf, kr) ? int8_t(IndexOf(kf, kr)) : int8_t(-1);
      if (Inside(kf, kr)) t.kingNearMask[sq] |= Bit(IndexOf(kf, kr));
    }
    for (int side = 0; side < 2; side++) {
      const int behind = side ? r - 1 : r + 1;
      for (int pf = f - 1; pf <= f + 1; pf += 2)
        if (Inside(pf, behind)) t.pawnsTaking[side][sq] |= Bit(IndexOf(pf, behind));
    }
  }
  return t;
}

constexpr MoveTables Tables = BuildTables();

constexpr int A1 = IndexOf(1, 1), D1 = IndexOf(4, 1), F1 = IndexOf(6, 1), H1 = IndexOf(8, 1);
constexpr int A8 = IndexOf(1, 8), D8 = IndexOf(4, 8), F8 = IndexOf(6, 8), H8 = IndexOf(8, 8);
constexpr int TwoFiles = 16;

// Colour tests: a white piece may go where the code is <= 0, a black one where it is >= 0.
template <bool White>
constexpr PieceCode Theirs(PieceCode type) {
  return White ? PieceCode(-type) : type;
}
template <bool White>
constexpr PieceCode Mine(PieceCode type) {
  return White ? type : PieceCode(-type);
}

// The squares of a colour's pieces of a kind, and of all its pieces.
template <bool White>
uint64_t OwnPieces(PieceCode type) {
  return boardState.Holding(Mine<White>(type));
}
template <bool White>
uint64_t AllOf() {
  const BoardState &b = boardState;
  const PieceCode s = White ? 1 : -1;
  return b.Holding(s) | b.Holding(PieceCode(2 * s)) | b.Holding(PieceCode(3 * s)) | b.Holding(PieceCode(4 * s)) |
         b.Holding(PieceCode(5 * s)) | b.Holding(PieceCode(6 * s));
}

// ---------------------------------------------------------------- the call's view

// Where the opponent's pieces stand, by how they attack.
struct Threats {
  uint64_t straight;  // rooks and queens
  uint64_t diagonal;  // bishops and queens
  uint64_t knights;
  uint64_t pawns;
  uint64_t king;
};

// What the king analysis and the generators of one call share.
struct Generation {
  int ply;
  int king;           // the side's king square (whiteKing / blackKing)
  bool inCheck;       // the side's king is attacked before any move
  uint64_t pinned;    // own pieces alone between the king and an opponent slider
  uint64_t evasions;  // in check from one piece: the squares that capture or block it
  Threats threats;    // the opponent's pieces
  uint64_t own;       // the side's pieces
  uint64_t occupied;  // all pieces
};

Generation G;

// What a scan does with the legal moves it finds: store them in the table (checking the
// 250-entry limit only where the pieces could reach it), count them, or stop after the
// first piece that has one.
enum class Fill { Table, CappedTable, Count, Any };

// The table being filled. It is a local of the scan, passed to the generators, which
// are all inlined into it, so that the count stays in a register.
// `Plain` when the side is not in check and the piece is not pinned: then every
// candidate of a piece other than the king is legal, and nothing is tested.
template <Fill Mode, bool Plain>
struct Output {
  static constexpr bool countsOnly = Mode == Fill::Count || Mode == Fill::Any;
  static constexpr bool plain = Plain;
  MoveEntry *table;  // MoveTable[ply], filled from entry 1
  intptr_t count;    // entries stored, or moves found (as wide as an address, to index the table)
  uint64_t from;     // the from-square as the entry's first two bytes
  uint64_t allowed;  // legal destinations for the piece (its pin, the evasions)
};

// The generators are small and run for every piece of every node: inlined into the
// scan they keep the output in registers.
#define ALWAYS_INLINE [[gnu::always_inline]] inline

// ---------------------------------------------------------------- attacks

// The squares strictly between `from` and `to`, which lie on its ray `direction`.
uint64_t Between(int from, int to, int direction) {
  return Lines.of[from][direction] & ~Lines.of[to][direction] & ~Bit(to);
}

// Opponent sliders that stand on a line of `sq` they move along, whatever is between.
uint64_t SlidersOnLines(int sq, const Threats &threats) {
  return (Tables.straightLines[sq] & threats.straight) | (Tables.diagonalLines[sq] & threats.diagonal);
}

// Whether an opponent piece attacks `sq` when the squares `occupied` hold pieces, the
// pawn taken en passant (`takenPawn`, or none) left out.
template <bool White, class Cpu>
bool Attacked(int sq, uint64_t occupied, uint64_t takenPawn) {
  const Threats &t = G.threats;
  if ((Tables.knightMask[sq] & t.knights) | (Tables.kingNearMask[sq] & t.king) |
      (Tables.pawnsTaking[!White][sq] & t.pawns & ~takenPawn))
    return true;
  if ((Tables.straightLines[sq] & t.straight) && (Cpu::Rook(sq, occupied) & t.straight)) return true;
  return (Tables.diagonalLines[sq] & t.diagonal) && (Cpu::Bishop(sq, occupied) & t.diagonal);
}

// Every square the opponent attacks, with the side's king taken off the board, so that
// a king step away from a slider along its line is seen to stay attacked.
template <bool White, class Cpu>
uint64_t OpponentAttacks() {
  const Threats &t = G.threats;
  const uint64_t occupied = G.occupied & ~Bit(G.king);
  const uint64_t pawns = t.pawns & ~(White ? Rank1 : Rank8);  // a pawn on its last rank attacks nothing
  const uint64_t ahead = White ? pawns >> 1 : pawns << 1;     // the opponent's pawns attack one rank on
  uint64_t attacks = (ahead << 8) | (ahead >> 8);
  for (uint64_t knights = t.knights; knights; knights &= knights - 1)
    attacks |= Tables.knightMask[std::countr_zero(knights)];
  for (uint64_t king = t.king; king; king &= king - 1) attacks |= Tables.kingNearMask[std::countr_zero(king)];
  for (uint64_t sliders = t.straight; sliders; sliders &= sliders - 1)
    attacks |= Cpu::Rook(std::countr_zero(sliders), occupied);
  for (uint64_t sliders = t.diagonal; sliders; sliders &= sliders - 1)
    attacks |= Cpu::Bishop(std::countr_zero(sliders), occupied);
  return attacks;
}

// Once per call: the board's bits for the side, whether the king is in check and from
// where, and which own pieces are pinned to it.
template <bool White>
void AnalyseKing(int ply) {
  G.ply = ply;
  const Square king = White ? whiteKing : blackKing;
  const int sq = IndexOf(king.file, king.rank);
  G.king = sq;
  const BoardState &b = boardState;
  Threats &t = G.threats;
  const uint64_t queens = b.Holding(Theirs<White>(Queen));
  t.straight = queens | b.Holding(Theirs<White>(Rook));
  t.diagonal = queens | b.Holding(Theirs<White>(Bishop));
  t.knights = b.Holding(Theirs<White>(Knight));
  t.pawns = b.Holding(Theirs<White>(Pawn));
  t.king = b.Holding(Theirs<White>(King));
  const uint64_t own = AllOf<White>(), occupied = ~b.Holding(0);
  G.own = own;
  G.occupied = occupied;
  // The pieces beside the king or a knight's move away that check it, each answered only
  // by taking it. The kings can touch only in a position set up by hand; taking that king
  // ends the check.
  uint64_t checkers = (Tables.knightMask[sq] & t.knights) | (Tables.kingNearMask[sq] & t.king) |
                      (Tables.pawnsTaking[!White][sq] & t.pawns);
  uint64_t answers = checkers;  // what answers a single check
  uint64_t pinned = 0;
  // A slider with nothing between checks; one with a single own piece between pins it.
  for (uint64_t sliders = SlidersOnLines(sq, t); sliders; sliders &= sliders - 1) {
    const int slider = std::countr_zero(sliders);
    const uint64_t between = Between(sq, slider, Tables.direction[sq][slider]);
    const uint64_t blockers = between & occupied;
    if (!blockers) {
      checkers |= Bit(slider);
      answers = between | Bit(slider);
    } else if ((blockers & (blockers - 1)) == 0 && (blockers & own)) {
      pinned |= blockers;
    }
  }
  G.pinned = pinned;
  G.inCheck = checkers != 0;
  G.evasions = (checkers & (checkers - 1)) ? 0 : answers;  // against two checkers only the king moves
}

// The squares a pinned piece on `from` may go to: along its pin, between the king and
// the pinning slider or onto it.
uint64_t PinLine(int from) { return Lines.of[G.king][Tables.direction[G.king][from]]; }

// ---------------------------------------------------------------- storing a move

// An entry is eight bytes, written at once: the squares, the kind and three zero bytes.
template <Fill Mode, bool Plain>
ALWAYS_INLINE void StoreMove(Output<Mode, Plain> &out, int to, int8_t kind) {
  if constexpr (Mode == Fill::Count || Mode == Fill::Any) {
    out.count++;
    return;
  }
  if (Mode == Fill::CappedTable && out.count >= MaxMoves) return;  // a legal move beyond the 250th is dropped
  MoveEntry &entry = out.table[++out.count];
  if constexpr (std::endian::native == std::endian::little) {
    // The kind as a change of the quiet entry's, which a known kind folds away.
    const uint64_t word = out.from | (Tables.quietWord[to] ^ uint64_t(kind ^ Quiet) << 32);
    memcpy(&entry, &word, sizeof word);
  } else {
    entry = MoveEntry{int8_t(out.from & 0xff), int8_t(out.from >> 8), int8_t(FileOf(to)), int8_t(RankOf(to)), kind};
  }
}

// A candidate of a piece other than the king.
template <class Out>
ALWAYS_INLINE void AddMove(Out &out, int to, int8_t kind) {
  if (Out::plain || (out.allowed & Bit(to))) StoreMove(out, to, kind);
}

ALWAYS_INLINE int8_t KindOf(int to) { return (G.occupied & Bit(to)) ? Capture : Quiet; }

// ---------------------------------------------------------------- piece generators

template <bool White, class Cpu, class Out>
ALWAYS_INLINE void KnightMoves(Out &out, int from) {
  if constexpr (Out::countsOnly) {
    out.count += Cpu::Count(Tables.knightMask[from] & ~G.own & out.allowed);
    return;
  }
  const TargetList &targets = Tables.knight[from];
  for (int i = 0; i < targets.length; i++) {
    const int to = targets.squares[i];
    const PieceCode c = BoardCells[to];
    if (White ? c <= 0 : c >= 0) AddMove(out, to, c ? Capture : Quiet);
  }
}

// Nearest square first; a capture comes after the quiet moves of its ray. The walk reads
// the cells, a byte each, which costs less than testing the bits.
template <bool White, class Out>
ALWAYS_INLINE void RayMoves(Out &out, int from, int direction) {
  const Ray &ray = Tables.rays[from][direction];
  for (int i = 0; i < ray.length; i++) {
    const int to = ray.squares[i];
    const PieceCode c = BoardCells[to];
    if (c == 0) {
      AddMove(out, to, Quiet);
      continue;
    }
    if (White ? c < 0 : c > 0) AddMove(out, to, Capture);
    return;
  }
}

template <bool White, class Cpu, class Out>
ALWAYS_INLINE void SliderMoves(Out &out, int from, bool straight, bool diagonal) {
  if constexpr (Out::countsOnly) {
    uint64_t attacks = 0;
    if (straight) attacks |= Cpu::Rook(from, G.occupied);
    if (diagonal) attacks |= Cpu::Bishop(from, G.occupied);
    out.count += Cpu::Count(attacks & ~G.own & out.allowed);
    return;
  }
  if (straight)
    for (int d = 0; d < FirstDiagonal; d++) RayMoves<White>(out, from, d);
  if (diagonal)
    for (int d = FirstDiagonal; d < 8; d++) RayMoves<White>(out, from, d);
}

// Castling needs the king on its square, the one-step move towards the rook just
// stored (so the square it crosses is empty and not attacked), the game flags clear,
// the squares between empty, the own rook on its corner and the king not in check;
// it is refused if the king would stand in check on its destination, with the rook
// beside it.
template <bool White, class Cpu>
bool CastlingIsLegal(int from, bool kingSide, bool stepStored) {
  const PieceCode *cells = BoardCells;
  const int home = White ? 1 : 8;
  if (from != IndexOf(5, home) || !stepStored) return false;
  if (White ? CastlingFlags.whiteKingMoved : CastlingFlags.blackKingMoved) return false;
  const PieceCode rook = White ? Rook : -Rook;
  if (kingSide) {
    if (White ? CastlingFlags.h1Touched : CastlingFlags.h8Touched) return false;
    if (cells[IndexOf(6, home)] != 0 || cells[IndexOf(7, home)] != 0 || cells[IndexOf(8, home)] != rook) return false;
  } else {
    if (White ? CastlingFlags.a1Touched : CastlingFlags.a8Touched) return false;
    if (cells[IndexOf(4, home)] != 0 || cells[IndexOf(3, home)] != 0 || cells[IndexOf(2, home)] != 0 ||
        cells[IndexOf(1, home)] != rook)
      return false;
  }
  if (G.inCheck) return false;
  const int to = from + (kingSide ? TwoFiles : -TwoFiles);
  const uint64_t rookMove = kingSide ? Bit(White ? H1 : H8) | Bit(White ? F1 : F8)   // h1 to f1
                                     : Bit(White ? A1 : A8) | Bit(White ? D1 : D8);  // a1 to d1
  return !Attacked<White, Cpu>(to, G.occupied ^ Bit(from) ^ Bit(to) ^ rookMove, 0);
}

template <bool White, class Cpu, class Out>
ALWAYS_INLINE void KingStep(Out &out, int from, int step, uint64_t safe) {
  const int to = Tables.kingStep[from][step];
  if (to >= 0 && (safe & Bit(to))) StoreMove(out, to, KindOf(to));
}

// The steps the king may take: not onto an own piece, nor where the opponent attacks
// with the king's square empty. Counting takes every step, against the opponent's attack
// map; a table usually has few steps to test, each on its own.
template <bool White, class Cpu, bool ByMap>
uint64_t SafeKingSteps() {
  const uint64_t open = Tables.kingNearMask[G.king] & ~G.own;
  if (ByMap) return open & ~OpponentAttacks<White, Cpu>();
  const uint64_t occupied = G.occupied & ~Bit(G.king);
  uint64_t safe = 0;
  for (uint64_t steps = open; steps; steps &= steps - 1)
    if (!Attacked<White, Cpu>(std::countr_zero(steps), occupied, 0)) safe |= steps & -steps;
  return safe;
}

template <bool White, class Cpu, class Out>
ALWAYS_INLINE void KingMoves(Out &out) {
  const int from = G.king;
  const uint64_t safe = SafeKingSteps<White, Cpu, Out::countsOnly>();
  if constexpr (Out::countsOnly) {
    out.count += Cpu::Count(safe);
    if (from == IndexOf(5, White ? 1 : 8)) {
      if (CastlingIsLegal<White, Cpu>(from, true, (safe & Bit(from + 8)) != 0)) out.count++;
      if (CastlingIsLegal<White, Cpu>(from, false, (safe & Bit(from - 8)) != 0)) out.count++;
    }
    return;
  }
  for (int step = 0; step < StepTowardsH; step++) KingStep<White, Cpu>(out, from, step, safe);
  intptr_t before = out.count;
  KingStep<White, Cpu>(out, from, StepTowardsH, safe);
  if (CastlingIsLegal<White, Cpu>(from, true, out.count > before)) StoreMove(out, from + TwoFiles, Quiet);
  for (int step = StepTowardsH + 1; step < StepTowardsA; step++) KingStep<White, Cpu>(out, from, step, safe);
  before = out.count;
  KingStep<White, Cpu>(out, from, StepTowardsA, safe);
  if (CastlingIsLegal<White, Cpu>(from, false, out.count > before)) StoreMove(out, from - TwoFiles, Quiet);
}

// The capture of the pawn that has just made a double step, from `from` to `to`: legal
// when the king is not attacked once both pawns have left their squares.
template <bool White, class Cpu>
bool EnPassantIsLegal(int from, int to) {
  const int passed = (to & ~7) | (from & 7);  // beside the from-square, on the destination file
  const uint64_t occupied = (G.occupied ^ Bit(from) ^ Bit(passed)) | Bit(to);
  return !Attacked<White, Cpu>(G.king, occupied, Bit(passed));
}

// Captures to the h-side and the a-side, the advance, the double step, en passant.
template <bool White, class Cpu, class Out>
ALWAYS_INLINE void PawnMoves(Out &out, int from) {
  const int f = FileOf(from), r = RankOf(from);
  const int ahead = White ? 1 : -1;
  if (White ? r == 8 : r == 1) return;  // never in play; keeps every probe on the board
  const bool promotes = r + ahead == (White ? 8 : 1);
  const int8_t capture = promotes ? Promotion : Capture;
  const PieceCode *cells = BoardCells;
  auto opponent = [](PieceCode c) { return White ? c < 0 : c > 0; };
  if (f < 8 && opponent(cells[from + 8 + ahead])) AddMove(out, from + 8 + ahead, capture);
  if (f > 1 && opponent(cells[from - 8 + ahead])) AddMove(out, from - 8 + ahead, capture);
  if (cells[from + ahead] == 0) {
    AddMove(out, from + ahead, promotes ? Promotion : Quiet);
    if (r == (White ? 2 : 7) && cells[from + 2 * ahead] == 0) AddMove(out, from + 2 * ahead, Quiet);
  }
  if (r == (White ? 5 : 4)) {
    if (EpFile[G.ply] == f + 1 && EnPassantIsLegal<White, Cpu>(from, from + 8 + ahead))
      StoreMove(out, from + 8 + ahead, Capture);
    if (EpFile[G.ply] == f - 1 && EnPassantIsLegal<White, Cpu>(from, from - 8 + ahead))
      StoreMove(out, from - 8 + ahead, Capture);
  }
}

// The pawns' moves found for all of them at once, as the squares they start from: a
// scan takes each pawn's moves from these, in the pawn generator's order.
struct PawnStarts {
  uint64_t towardsH, towardsA, one, two;
  int epFile;  // EpFile of the ply
};

template <bool White>
PawnStarts FindPawnStarts(uint64_t allowed) {
  const uint64_t pawns = OwnPieces<White>(Pawn) & ~(White ? Rank8 : Rank1);  // no move from the last rank
  const uint64_t empty = ~G.occupied, opponent = G.occupied & ~G.own & allowed;
  // One rank ahead is +1 in memory order, one file towards h +8; a pawn's target off the
  // board lands beyond the 64 bits or on a last rank, where no pawn starts.
  if (White)
    return {(opponent >> 9) & pawns, (opponent << 7) & pawns, ((empty & allowed) >> 1) & pawns,
            ((empty & allowed) >> 2) & (empty >> 1) & pawns & Rank1 << 1, EpFile[G.ply]};
  return {(opponent >> 7) & pawns, (opponent << 9) & pawns, ((empty & allowed) << 1) & pawns,
          ((empty & allowed) << 2) & (empty << 1) & pawns & Rank1 << 6, EpFile[G.ply]};
}

template <bool White, class Cpu, class Out>
ALWAYS_INLINE void PawnMovesFrom(Out &out, int from, const PawnStarts &starts) {
  const uint64_t bit = Bit(from);
  const int ahead = White ? 1 : -1;
  const bool promotes = (from & 7) == (White ? 6 : 1);
  if (starts.towardsH & bit) StoreMove(out, from + 8 + ahead, promotes ? Promotion : Capture);
  if (starts.towardsA & bit) StoreMove(out, from - 8 + ahead, promotes ? Promotion : Capture);
  if (starts.one & bit) StoreMove(out, from + ahead, promotes ? Promotion : Quiet);
  if (starts.two & bit) StoreMove(out, from + 2 * ahead, Quiet);
  if ((from & 7) == (White ? 4 : 3) && starts.epFile != NoEpFile) [[unlikely]] {
    const int f = FileOf(from);
    if (starts.epFile == f + 1 && EnPassantIsLegal<White, Cpu>(from, from + 8 + ahead))
      StoreMove(out, from + 8 + ahead, Capture);
    if (starts.epFile == f - 1 && EnPassantIsLegal<White, Cpu>(from, from - 8 + ahead))
      StoreMove(out, from - 8 + ahead, Capture);
  }
}

// A piece other than the king, whose moves the scan makes itself. `starts`: the pawns'
// moves found at once, or none (each pawn's are found on its own).
template <bool White, class Cpu, class Out>
ALWAYS_INLINE void PieceMoves(Out &out, int from, const PawnStarts *starts = nullptr) {
  const PieceCode type = White ? BoardCells[from] : PieceCode(-BoardCells[from]);
  if (type == Pawn && starts)
    PawnMovesFrom<White, Cpu>(out, from, *starts);
  else if (type == Pawn)
    PawnMoves<White, Cpu>(out, from);
  else if (type == Knight)
    KnightMoves<White, Cpu>(out, from);
  else  // a queen moves as a rook, then as a bishop: one copy of each serves all three
    SliderMoves<White, Cpu>(out, from, type != Bishop, type != Rook);
}

// ---------------------------------------------------------------- the scan

// Bit (file * 8 + rank) to bit (rank * 8 + file): an 8x8 bit matrix transposed.
uint64_t Transpose(uint64_t x) {
  uint64_t t = 0x0f0f0f0f00000000ull & (x ^ (x << 28));
  x ^= t ^ (t >> 28);
  t = 0x3333000033330000ull & (x ^ (x << 14));
  x ^= t ^ (t >> 14);
  t = 0x5500550055005500ull & (x ^ (x << 7));
  x ^= t ^ (t >> 7);
  return x;
}

// A pinned piece: the moves its pin (and the evasions) allow, out of line.
template <bool White, class Cpu, Fill Mode>
[[gnu::noinline]] intptr_t TestedPieceMoves(MoveEntry *table, intptr_t count, uint64_t from, uint64_t allowed,
                                            int square) {
  if (G.pinned & Bit(square)) allowed &= PinLine(square);
  Output<Mode, false> out = {table, count, from, allowed};
  PieceMoves<White, Cpu>(out, square);
  return out.count;
}

// Counting: the moves of the unpinned pawns all at once, from the pawns' bits shifted one
// rank ahead (+1 in memory order), then one file aside (+8 or -8), with en passant by
// its test as the pawn generator does it. Returns the pawns counted.
template <bool White, class Cpu, class Out>
uint64_t CountPawnMoves(Out &out) {
  const uint64_t all = OwnPieces<White>(Pawn) & ~G.pinned;
  const uint64_t pawns = all & ~(White ? Rank8 : Rank1);  // a pawn on its last rank has no move
  const uint64_t empty = ~G.occupied, opponent = G.occupied & ~G.own;
  const uint64_t ahead = (White ? pawns << 1 : pawns >> 1) & empty;
  const uint64_t twoAhead = (White ? (ahead & Rank1 << 2) << 1 : (ahead & Rank1 << 5) >> 1) & empty;
  const uint64_t beside = White ? pawns << 1 : pawns >> 1;  // a file's ends are lost when shifting by a file
  const uint64_t towardsH = (beside << 8) & opponent, towardsA = (beside >> 8) & opponent;
  out.count += Cpu::Count(ahead & out.allowed) + Cpu::Count(twoAhead & out.allowed) +
               Cpu::Count(towardsH & out.allowed) + Cpu::Count(towardsA & out.allowed);
  const int epFile = EpFile[G.ply];
  if (epFile != NoEpFile) {
    const int rank = White ? 5 : 4;
    for (int file = epFile - 1; file <= epFile + 1; file += 2) {
      if (file < 1 || file > 8 || !(pawns & Bit(IndexOf(file, rank)))) continue;
      const int from = IndexOf(file, rank), to = IndexOf(epFile, rank + (White ? 1 : -1));
      if (EnPassantIsLegal<White, Cpu>(from, to)) out.count++;
    }
  }
  return all;
}

// Counting the knights and sliders that are not pinned, kind by kind; a pinned knight
// has no move. Returns the pieces counted.
template <bool White, class Cpu, class Out>
uint64_t CountPieceMoves(Out &out) {
  const uint64_t free = ~G.pinned, open = ~G.own & out.allowed;
  const uint64_t knights = OwnPieces<White>(Knight);
  for (uint64_t k = knights & free; k; k &= k - 1)
    out.count += Cpu::Count(Tables.knightMask[std::countr_zero(k)] & open);
  const uint64_t queens = OwnPieces<White>(Queen);
  const uint64_t straight = (OwnPieces<White>(Rook) | queens) & free,
                 diagonal = (OwnPieces<White>(Bishop) | queens) & free;
  for (uint64_t s = straight; s; s &= s - 1) out.count += Cpu::Count(Cpu::Rook(std::countr_zero(s), G.occupied) & open);
  for (uint64_t s = diagonal; s; s &= s - 1)
    out.count += Cpu::Count(Cpu::Bishop(std::countr_zero(s), G.occupied) & open);
  return knights | straight | diagonal;
}

// In check: whether an unpinned piece surely has no move, as a knight or a slider whose
// lines miss every square that answers the check. Pawns and the king are always
// generated (en passant and the king's steps answer a check otherwise).
template <bool White>
bool CannotAnswerCheck(int from, uint64_t answers) {
  switch (White ? BoardCells[from] : -BoardCells[from]) {
    case Knight:
      return !(Tables.knightMask[from] & answers);
    case Bishop:
      return !(Tables.diagonalLines[from] & answers);
    case Rook:
      return !(Tables.straightLines[from] & answers);
    case Queen:
      return !((Tables.straightLines[from] | Tables.diagonalLines[from]) & answers);
    default:
      return false;
  }
}

// Each side starts from the rank farthest from its own back rank, files a to h: in
// rank-major bits that is ascending order for Black, and ascending order with the
// ranks' bytes reversed for White. Out of check every piece but a pinned one is
// generated without tests. Each form of the scan is a function of its own: inlined
// into its callers, they made the code that runs at every node too large to run fast.
template <bool White, class Cpu, Fill Mode, bool Evading>
[[gnu::noinline]] int ScanPieces(MoveEntry *table) {
  Output<Mode, !Evading> out;
  out.table = table;
  out.count = 0;
  out.allowed = Evading ? G.evasions : ~uint64_t(0);
  uint64_t pieces = G.own;
  if constexpr (decltype(out)::countsOnly) {
    // A count does not depend on the order: the pawns, knights and sliders by kind.
    pieces &= ~CountPawnMoves<White, Cpu>(out);
    if (Mode == Fill::Any && out.count > 0) return int(out.count);
    pieces &= ~CountPieceMoves<White, Cpu>(out);
    if (Mode == Fill::Any && out.count > 0) return int(out.count);
  }
  // A count has its pawns counted already, but for the pinned ones.
  const PawnStarts starts = decltype(out)::countsOnly ? PawnStarts{} : FindPawnStarts<White>(out.allowed);
  const int king = G.king;  // kept out of memory, which the table's stores might change
  uint64_t order = Transpose(pieces);
  if (White) order = __builtin_bswap64(order);
  while (order) {
    const int k = std::countr_zero(order);
    order &= order - 1;
    const int from = Tables.scanSquare[White][k];
    out.from = Tables.fileRank[from];
    // A pinned piece cannot answer a check but by en passant: it stays on its pin, which
    // meets the checker's line only at the king.
    const bool pinned = (G.pinned & Bit(from)) != 0;
    if (Evading && CannotAnswerCheck<White>(from, pinned ? 0 : out.allowed)) continue;
    if (from == king)
      KingMoves<White, Cpu>(out);
    else if (pinned) [[unlikely]]
      out.count = TestedPieceMoves<White, Cpu, Mode>(out.table, out.count, out.from, out.allowed, from);
    else
      PieceMoves<White, Cpu>(out, from, decltype(out)::countsOnly ? nullptr : &starts);
    if (Mode == Fill::Any && out.count > 0) break;
  }
  return int(out.count < MaxMoves ? out.count : MaxMoves);
}

// The most moves the side's pieces could have, each piece's most on an empty board (a
// queen's 27, a rook's 14, a bishop's 13, a knight's 8, a pawn's 4, the king's 8 steps and
// 2 castlings): more than a table holds only with queens set up by hand.
template <bool White, class Cpu>
int MostMoves() {
  return 27 * Cpu::Count(OwnPieces<White>(Queen)) + 14 * Cpu::Count(OwnPieces<White>(Rook)) +
         13 * Cpu::Count(OwnPieces<White>(Bishop)) + 8 * Cpu::Count(OwnPieces<White>(Knight)) +
         4 * Cpu::Count(OwnPieces<White>(Pawn)) + 10;
}

template <bool White, class Cpu, Fill Mode>
int ScanSide(MoveEntry *table) {
  if constexpr (Mode == Fill::Table)
    if (MostMoves<White, Cpu>() > MaxMoves) [[unlikely]]
      return ScanSide<White, Cpu, Fill::CappedTable>(table);
  return G.inCheck ? ScanPieces<White, Cpu, Mode, true>(table) : ScanPieces<White, Cpu, Mode, false>(table);
}

// The status of a call that found `count` moves.
int16_t CountOrStatus(int count) { return int16_t(count > 0 ? count : G.inCheck ? MateStatus : StalemateStatus); }

// Whether a legal move of the side goes to `target`, which holds an opponent piece:
// the king's step, and the pieces that reach it as the generators would, each with
// the generator's own rule (the pin, the evasions in check).
template <bool White, class Cpu>
bool LegalMoveTo(int target) {
  const uint64_t targetBit = Bit(target);
  if ((Tables.kingNearMask[G.king] & targetBit) && !Attacked<White, Cpu>(target, G.occupied & ~Bit(G.king), 0))
    return true;
  const uint64_t allowed = G.inCheck ? G.evasions : ~uint64_t(0);
  if (!(allowed & targetBit)) return false;
  auto legalFrom = [&](uint64_t pieces) {
    for (; pieces; pieces &= pieces - 1) {
      const int from = std::countr_zero(pieces);
      if (!(G.pinned & Bit(from)) || (PinLine(from) & targetBit)) return true;
    }
    return false;
  };
  // Pawns capture towards the target from the rank behind it, on both neighbouring files.
  const uint64_t pawns = Tables.pawnsTaking[White][target] & OwnPieces<White>(Pawn);
  if (pawns && legalFrom(pawns)) return true;
  const uint64_t knights = Tables.knightMask[target] & OwnPieces<White>(Knight) & ~G.pinned;
  if (knights) return true;
  const uint64_t queens = OwnPieces<White>(Queen);
  const uint64_t straight = OwnPieces<White>(Rook) | queens, diagonal = OwnPieces<White>(Bishop) | queens;
  if ((Tables.straightLines[target] & straight) && legalFrom(Cpu::Rook(target, G.occupied) & straight)) return true;
  return (Tables.diagonalLines[target] & diagonal) && legalFrom(Cpu::Bishop(target, G.occupied) & diagonal);
}

template <bool White, class Cpu>
int16_t ProbeSide(int ply, int target) {
  AnalyseKing<White>(ply);
  if (LegalMoveTo<White, Cpu>(target)) return ProbeLandsOn;
  const int count = ScanSide<White, Cpu, Fill::Any>(nullptr);
  return count > 0 ? ProbeHasMove : CountOrStatus(0);
}

template <class Cpu, Fill Mode>
int AnalyseAndScan(Side side, int ply, MoveEntry *table) {
  if (side) {
    AnalyseKing<true>(ply);
    return ScanSide<true, Cpu, Mode>(table);
  }
  AnalyseKing<false>(ply);
  return ScanSide<false, Cpu, Mode>(table);
}

template <bool White, class Cpu>
bool KingInCheck() {
  AnalyseKing<White>(1);
  return G.inCheck;
}

// The generator's entries in one processor form.
struct Entries {
  int (*fill)(Side side, int ply, MoveEntry *table);
  int (*count)(Side side, int ply, MoveEntry *table);
  int16_t (*probe)(Side side, int ply, int target);
  bool (*inCheck)(Side side);
};

template <class Cpu>
constexpr Entries EntriesFor = {
    AnalyseAndScan<Cpu, Fill::Table>,
    AnalyseAndScan<Cpu, Fill::Count>,
    [](Side side, int ply, int target) {
      return side ? ProbeSide<true, Cpu>(ply, target) : ProbeSide<false, Cpu>(ply, target);
    },
    [](Side side) { return side ? KingInCheck<true, Cpu>() : KingInCheck<false, Cpu>(); },
};

#if defined(__x86_64__) && defined(__GNUC__)
const Entries *entries = nullptr;
#else
constexpr const Entries *entries = &EntriesFor<Portable>;  // the one form there is, called directly
#endif

}  // namespace

ProcessorPath processorPath;

bool ProcessorPathAvailable(ProcessorPath path) {
#if defined(__x86_64__) && defined(__GNUC__)
  __builtin_cpu_init();
  const bool count = __builtin_cpu_supports("popcnt");
  if (path == ProcessorPath::Count) return count;
  if (path == ProcessorPath::Extract) return count && __builtin_cpu_supports("bmi2");
#endif
  return path == ProcessorPath::Portable;
}

bool ChooseProcessorPath(ProcessorPath path) {
  if (!ProcessorPathAvailable(path)) return false;
  switch (path) {
#if defined(__x86_64__) && defined(__GNUC__)
    case ProcessorPath::Extract:
      FillExtractTables();
      entries = &EntriesFor<WithExtract>;
      break;
    case ProcessorPath::Count:
      FillMagicTables();
      entries = &EntriesFor<WithCount>;
      break;
#endif
    default:
      FillMagicTables();
#if defined(__x86_64__) && defined(__GNUC__)
      entries = &EntriesFor<Portable>;
#endif
  }
  processorPath = path;
  return true;
}

// PEXT was measured a little faster than the multiplication in perft and the same in the
// bench; on AMD's processors before family 19h it is a slow sequence of microcode.
static bool ExtractIsSlow() {
#if defined(__x86_64__) && defined(__GNUC__)
  __builtin_cpu_init();
  return __builtin_cpu_is("amdfam15h") || __builtin_cpu_is("amdfam17h");
#else
  return true;
#endif
}

ProcessorPath FastestProcessorPath() {
  if (ProcessorPathAvailable(ProcessorPath::Extract) && !ExtractIsSlow()) return ProcessorPath::Extract;
  if (ProcessorPathAvailable(ProcessorPath::Count)) return ProcessorPath::Count;
  return ProcessorPath::Portable;
}

static const bool pathChosen = ChooseProcessorPath(FastestProcessorPath());

bool InCheck(Side side) { return entries->inCheck(side); }

void GenerateMoves(Side side, int ply) {
  MoveCount[ply] = CountOrStatus(entries->fill(side, ply, MoveTable[ply]));
  NodeTick();
}

int16_t CountMoves(Side side, int ply) {
  const int16_t status = CountOrStatus(entries->count(side, ply, nullptr));
  NodeTick();
  return status;
}

int16_t ProbeReplies(Side side, int ply, int toFile, int toRank) {
  const int16_t status = entries->probe(side, ply, IndexOf(toFile, toRank));
  // The leaf scoring, the probes' caller, is built without the browser build's suspension.
  const bool held = YieldsHeld;
  YieldsHeld = true;
  NodeTick();
  YieldsHeld = held;
  return status;
}
