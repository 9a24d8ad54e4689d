// Legal move generation. The order of a table is fixed: squares in the scan order of
// the side, then the candidates of each piece in its own order, because the search
// and the leaf scoring keep the first of equally valued moves.
//
// Legality: a candidate that could expose its own king is made on the board, the
// king is tested for check and the move is taken back. Most candidates cannot expose
// the king, and for them the test is skipped: the king's situation is analysed once
// per call (in check or not, by what, which own pieces shield it from a slider); the
// trial is kept for castling, en passant and pinned pieces, and a king step is tested
// on its destination with the king's square counted empty. While in check from one
// piece, the other moves are legal exactly when they capture the checker or block its
// line; against two checkers only the king can move. The tables are the same, entry
// for entry, as those of the plain make/test/unmake of every candidate.
//
// The same scan, by the same rules, also only counts the moves (perft's last level) or
// stops at the first piece that has one, and a probe answers whether a legal move goes
// to one square (the leaf scoring's question about the replies to a capture).
#include <bit>
#include <cstring>
#include <type_traits>

#include "engine/engine.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

namespace {

// Squares are indices into BoardCells, (file - 1) * 8 + (rank - 1): one file up is +8.
constexpr int IndexOf(int file, int rank) { return (file - 1) * 8 + (rank - 1); }
constexpr int FileOf(int index) { return (index >> 3) + 1; }
constexpr int RankOf(int index) { return (index & 7) + 1; }
constexpr uint64_t Bit(int index) { return uint64_t(1) << index; }
// The number of bits set, inline also where the processor's instruction may be missing.
constexpr int BitCount(uint64_t x) {
#if defined(__POPCNT__) || !defined(__x86_64__)
  return std::popcount(x);
#else
  x -= (x >> 1) & 0x5555555555555555ull;
  x = (x & 0x3333333333333333ull) + ((x >> 2) & 0x3333333333333333ull);
  x = (x + (x >> 4)) & 0x0f0f0f0f0f0f0f0full;
  return int((x * 0x0101010101010101ull) >> 56);
#endif
}

// The eight line directions, rook lines first, each group in the generators' order.
constexpr int8_t LineFile[8] = {0, 0, 1, -1, 1, 1, -1, -1};
constexpr int8_t LineRank[8] = {1, -1, 0, 0, 1, -1, 1, -1};
constexpr int FirstDiagonal = 4;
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
  uint64_t rayMask[64][8];  // the squares of each ray as bits
  TargetList knight[64];
  uint64_t knightMask[64];
  int8_t kingStep[64][8];  // -1 where the step leaves the board
  TargetList kingNear[64];
  uint64_t kingNearMask[64];
  uint64_t straightLines[64], diagonalLines[64];  // the squares of the four rook and bishop rays
  int8_t direction[64][64];                       // [from][to]: the ray from one to the other, or -1
  uint16_t fileRank[64];                          // the square as the two entry bytes file, rank
  uint64_t toWord[4][64];                         // [kind][to]: an entry's bytes 3 to 5
};

constexpr bool Inside(int file, int rank) { return file >= 1 && file <= 8 && rank >= 1 && rank <= 8; }

constexpr MoveTables BuildTables() {
  MoveTables t = {};
  for (int sq = 0; sq < 64; sq++)
    for (int to = 0; to < 64; to++) t.direction[sq][to] = -1;
  for (int sq = 0; sq < 64; sq++) {
    const int f = FileOf(sq), r = RankOf(sq);
    t.fileRank[sq] = uint16_t(f | (r << 8));
    for (int kind = 0; kind < 4; kind++) t.toWord[kind][sq] = uint64_t(t.fileRank[sq]) << 16 | uint64_t(kind) << 32;
    for (int d = 0; d < 8; d++) {
      Ray &ray = t.rays[sq][d];
      for (int tf = f + LineFile[d], tr = r + LineRank[d]; Inside(tf, tr); tf += LineFile[d], tr += LineRank[d]) {
        ray.squares[ray.length++] = uint8_t(IndexOf(tf, tr));
        t.rayMask[sq][d] |= uint64_t(1) << IndexOf(tf, tr);
        (d < FirstDiagonal ? t.straightLines : t.diagonalLines)[sq] |= uint64_t(1) << IndexOf(tf, tr);
        t.direction[sq][IndexOf(tf, tr)] = int8_t(d);
      }
    }
    for (int i = 0; i < 8; i++) {
      const int nf = f + KnightFile[i], nr = r + KnightRank[i];
      if (Inside(nf, nr)) {
        t.knight[sq].squares[t.knight[sq].length++] = uint8_t(IndexOf(nf, nr));
        t.knightMask[sq] |= uint64_t(1) << IndexOf(nf, nr);
      }
      const int kf = f + KingFile[i], kr = r + KingRank[i];
      t.kingStep[sq][i] = Inside(kf, kr) ? int8_t(IndexOf(kf, kr)) : int8_t(-1);
      if (Inside(kf, kr)) {
        t.kingNear[sq].squares[t.kingNear[sq].length++] = uint8_t(IndexOf(kf, kr));
        t.kingNearMask[sq] |= uint64_t(1) << IndexOf(kf, kr);
      }
    }
  }
  return t;
}

constexpr MoveTables Tables = BuildTables();

constexpr int A1 = IndexOf(1, 1), D1 = IndexOf(4, 1), F1 = IndexOf(6, 1), H1 = IndexOf(8, 1);
constexpr int A8 = IndexOf(1, 8), D8 = IndexOf(4, 8), F8 = IndexOf(6, 8), H8 = IndexOf(8, 8);
constexpr int TwoFiles = 16;

// Where opponent pieces stand, as bits, for the check tests: a ray without an opponent
// slider of its kind cannot attack and is not walked, and the knight and king squares
// around the king are looked at only when an opponent knight or king stands on one.
// The board decides; the bits only rule out. A trial move never adds an opponent
// piece, so bits taken at the start of a call stay a safe superset.
struct Threats {
  uint64_t straight;  // rooks and queens
  uint64_t diagonal;  // bishops and queens
  uint64_t knights;
  uint64_t king;
};

// What the king analysis and the trials of one GenerateMoves call share.
struct Generation {
  int ply;
  bool inCheck;         // the side's king is attacked before any move
  uint64_t pinned;      // own pieces alone between the king and an opponent slider
  uint64_t evasions;    // in check from one piece: the squares that capture or block it
  Threats threats;      // where the opponent's pieces stood when the call began
  uint64_t own;         // the side's pieces when the call began
  uint64_t occupied;    // all pieces when the call began
  int from;             // current square
  PieceCode moving;     // recorded by the trial make
  PieceCode captured;   // recorded by the trial make
  bool enPassantTrial;  // an en-passant candidate is being tried
};

Generation G;

// What a scan does with the legal moves it finds: store them in the table (checking the
// 250-entry limit only where a piece could reach it), count them, or stop after the
// first piece that has one.
enum class Fill { Table, CappedTable, Count, Any };
// More moves than a queen's 27 no piece has, so a piece that starts below this count
// cannot pass the limit.
constexpr int MostMovesOfAPiece = 27;

// The table being filled. It is a local of the scan, passed to the generators, which
// are all inlined into it, so that the count stays in a register.
// `Plain` when the side is not in check and has no pinned piece: then every candidate
// of a piece other than the king is legal, and nothing is tested.
template <Fill Mode, bool Plain>
struct Output {
  static constexpr bool countsOnly = Mode == Fill::Count || Mode == Fill::Any;
  static constexpr bool plain = Plain;
  MoveEntry *table;  // MoveTable[ply], filled from entry 1
  int count;         // entries stored, or moves found
  uint64_t from;     // the from-square as the entry's first two bytes
  uint64_t allowed;  // destinations legal for an unpinned piece other than the king
};

// The generators are small and run for every piece of every node: inlined into the
// scan they keep the output in registers.
#define ALWAYS_INLINE [[gnu::always_inline]] inline

// Colour tests: a white piece may go where the code is <= 0, a black one where it is >= 0.
template <bool White>
constexpr bool Own(PieceCode c) {
  return White ? c > 0 : c < 0;
}
template <bool White>
constexpr bool Opponent(PieceCode c) {
  return White ? c < 0 : c > 0;
}
template <bool White>
constexpr bool Open(PieceCode c) {
  return White ? c <= 0 : c >= 0;
}
template <bool White>
constexpr PieceCode Theirs(PieceCode type) {
  return White ? PieceCode(-type) : type;
}
template <bool White>
constexpr PieceCode Mine(PieceCode type) {
  return White ? type : PieceCode(-type);
}
// Directions whose squares have rising indices (up a rank, towards the h-file).
constexpr bool RayIncreases(int direction) { return LineFile[direction] * 8 + LineRank[direction] > 0; }

// ---------------------------------------------------------------- attacks

// The squares strictly between `from` and `to`, which lie on its ray `direction`.
uint64_t Between(int from, int to, int direction) {
  return Tables.rayMask[from][direction] & ~Tables.rayMask[to][direction] & ~Bit(to);
}

// Opponent sliders that stand on a line of `sq` they move along, whatever is between.
uint64_t SlidersOnLines(int sq, const Threats &threats) {
  return (Tables.straightLines[sq] & threats.straight) | (Tables.diagonalLines[sq] & threats.diagonal);
}

// Whether the side's king, standing on `sq`, is attacked by the opponent; `occupied`
// holds the squares with a piece on them (the board as it stands).
template <bool White>
bool KingAttacked(int sq, const Threats &threats, uint64_t occupied) {
  const PieceCode *cells = BoardCells;
  if (Tables.knightMask[sq] & threats.knights) {
    const TargetList &knights = Tables.knight[sq];
    for (int i = 0; i < knights.length; i++)
      if (cells[knights.squares[i]] == Theirs<White>(Knight)) return true;
  }
  if (Tables.kingNearMask[sq] & threats.king) {
    const TargetList &near = Tables.kingNear[sq];
    for (int i = 0; i < near.length; i++)
      if (cells[near.squares[i]] == Theirs<White>(King)) return true;
  }
  // An opponent pawn diagonally in front of the king.
  const int f = FileOf(sq), r = RankOf(sq);
  if (White ? r < 8 : r > 1) {
    const int ahead = White ? 1 : -1;
    if (f > 1 && cells[sq - 8 + ahead] == Theirs<White>(Pawn)) return true;
    if (f < 8 && cells[sq + 8 + ahead] == Theirs<White>(Pawn)) return true;
  }
  for (uint64_t sliders = SlidersOnLines(sq, threats); sliders; sliders &= sliders - 1) {
    const int slider = std::countr_zero(sliders);
    const int d = Tables.direction[sq][slider];
    if (Between(sq, slider, d) & occupied) continue;
    const PieceCode c = cells[slider];
    if (c == Theirs<White>(Queen) || c == Theirs<White>(d < FirstDiagonal ? Rook : Bishop)) return true;
  }
  return false;
}

void AddChecker(uint64_t squares, int &checkers) {
  checkers++;
  G.evasions = checkers == 1 ? squares : 0;
}

// Once per call: whether the king is in check and from where, and which own pieces
// are pinned to it.
template <bool White>
void AnalyseKing() {
  const Square king = White ? whiteKing : blackKing;
  const int sq = IndexOf(king.file, king.rank);
  const PieceCode *cells = BoardCells;
  int checkers = 0;
  G.pinned = 0;
  G.evasions = 0;
  // A slider with nothing between checks; one with a single own piece between pins it.
  for (uint64_t sliders = SlidersOnLines(sq, G.threats); sliders; sliders &= sliders - 1) {
    const int slider = std::countr_zero(sliders);
    const uint64_t between = Between(sq, slider, Tables.direction[sq][slider]);
    const uint64_t blockers = between & G.occupied;
    if (!blockers)
      AddChecker(between | Bit(slider), checkers);
    else if ((blockers & (blockers - 1)) == 0 && (blockers & G.own))
      G.pinned |= blockers;
  }
  for (uint64_t knights = Tables.knightMask[sq] & G.threats.knights; knights; knights &= knights - 1)
    AddChecker(knights & -knights, checkers);
  // The kings can touch only in a position set up by hand; taking that king ends the check.
  for (uint64_t near = Tables.kingNearMask[sq] & G.threats.king; near; near &= near - 1)
    AddChecker(near & -near, checkers);
  const int f = FileOf(sq), r = RankOf(sq);
  if (White ? r < 8 : r > 1) {
    const int ahead = White ? 1 : -1;
    if (f > 1 && cells[sq - 8 + ahead] == Theirs<White>(Pawn)) AddChecker(Bit(sq - 8 + ahead), checkers);
    if (f < 8 && cells[sq + 8 + ahead] == Theirs<White>(Pawn)) AddChecker(Bit(sq + 8 + ahead), checkers);
  }
  G.inCheck = checkers > 0;
}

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
    const uint64_t word = out.from | Tables.toWord[kind][to];
    memcpy(&entry, &word, sizeof word);
  } else {
    entry = MoveEntry{int8_t(out.from & 0xff), int8_t(out.from >> 8), int8_t(FileOf(to)), int8_t(RankOf(to)), kind};
  }
}

// Returns the occupancy bits of the board after the move.
template <bool White>
uint64_t MakeTrialMove(int to) {
  PieceCode *cells = BoardCells;
  const int from = G.from;
  uint64_t occupied = (G.occupied & ~Bit(from)) | Bit(to);
  G.moving = cells[from];
  G.captured = cells[to];
  cells[from] = 0;
  cells[to] = G.moving;
  if (G.enPassantTrial) {
    // The passed pawn stands beside the from-square, on the destination file.
    const int passed = (to & ~7) | (from & 7);
    cells[passed] = 0;
    occupied &= ~Bit(passed);
  }
  if (G.moving == (White ? King : -King)) {
    (White ? whiteKing : blackKing) = Square{int8_t(FileOf(to)), int8_t(RankOf(to))};
    if (to == from + TwoFiles) {
      cells[White ? H1 : H8] = 0;
      cells[White ? F1 : F8] = White ? Rook : -Rook;
      occupied ^= Bit(White ? H1 : H8) | Bit(White ? F1 : F8);
    } else if (to == from - TwoFiles) {
      cells[White ? A1 : A8] = 0;
      cells[White ? D1 : D8] = White ? Rook : -Rook;
      occupied ^= Bit(White ? A1 : A8) | Bit(White ? D1 : D8);
    }
  } else if (G.moving == (White ? Pawn : -Pawn) && RankOf(to) == (White ? 8 : 1)) {
    cells[to] = White ? Queen : -Queen;
  }
  return occupied;
}

template <bool White>
void UnmakeTrialMove(int to) {
  PieceCode *cells = BoardCells;
  const int from = G.from;
  cells[from] = G.moving;
  cells[to] = G.captured;  // also removes a promoted queen
  if (G.enPassantTrial) {
    cells[(to & ~7) | (from & 7)] = White ? -Pawn : Pawn;
  } else if (G.moving == (White ? King : -King)) {
    (White ? whiteKing : blackKing) = Square{int8_t(FileOf(from)), int8_t(RankOf(from))};
    if (to == from + TwoFiles) {
      cells[White ? H1 : H8] = White ? Rook : -Rook;
      cells[White ? F1 : F8] = 0;
    } else if (to == from - TwoFiles) {
      cells[White ? A1 : A8] = White ? Rook : -Rook;
      cells[White ? D1 : D8] = 0;
    }
  }
}

// The full test: make the move, look at the own king, take the move back.
template <bool White>
[[gnu::noinline]] bool TrialIsLegal(int from, int to) {
  G.from = from;
  const uint64_t occupied = MakeTrialMove<White>(to);
  const Square king = White ? whiteKing : blackKing;
  const bool legal = !KingAttacked<White>(IndexOf(king.file, king.rank), G.threats, occupied);
  UnmakeTrialMove<White>(to);
  return legal;
}

// A king step: the trial in short. Only the king's own square changes what is seen
// from the destination: it no longer blocks a line, and no probe from a square reads
// that square itself, so the board need not change.
template <bool White>
[[gnu::noinline]] bool KingStepIsLegal(int from, int to) {
  return !KingAttacked<White>(to, G.threats, G.occupied & ~Bit(from));
}

// A candidate of a piece other than the king; `trial` when the piece is pinned.
template <bool White, class Out>
ALWAYS_INLINE void AddMove(Out &out, int from, int to, int8_t kind, bool trial) {
  if constexpr (Out::plain) {
    StoreMove(out, to, kind);
  } else if (trial) {
    if (TrialIsLegal<White>(from, to)) StoreMove(out, to, kind);
  } else if (out.allowed & Bit(to)) {
    StoreMove(out, to, kind);
  }
}

ALWAYS_INLINE int8_t KindOf(PieceCode target) { return target ? Capture : Quiet; }

// ---------------------------------------------------------------- piece generators

template <bool White, class Out>
ALWAYS_INLINE void KnightMoves(Out &out, int from, bool trial) {
  if constexpr (Out::countsOnly) {
    if (!trial) {
      out.count += BitCount(Tables.knightMask[from] & ~G.own & out.allowed);
      return;
    }
  }
  const TargetList &targets = Tables.knight[from];
  for (int i = 0; i < targets.length; i++) {
    const int to = targets.squares[i];
    const PieceCode c = BoardCells[to];
    if (Open<White>(c)) AddMove<White>(out, from, to, KindOf(c), trial);
  }
}

// Nearest square first; a capture comes after the quiet moves of its ray.
template <bool White, class Out>
ALWAYS_INLINE void RayMoves(Out &out, int from, int direction, bool trial) {
  const Ray &ray = Tables.rays[from][direction];
  for (int i = 0; i < ray.length; i++) {
    const int to = ray.squares[i];
    const PieceCode c = BoardCells[to];
    if (c == 0) {
      AddMove<White>(out, from, to, Quiet, trial);
      continue;
    }
    if (Opponent<White>(c)) AddMove<White>(out, from, to, Capture, trial);
    return;
  }
}

template <bool White, class Out>
ALWAYS_INLINE void RookMoves(Out &out, int from, bool trial) {
  for (int d = 0; d < FirstDiagonal; d++) RayMoves<White>(out, from, d, trial);
}

template <bool White, class Out>
ALWAYS_INLINE void BishopMoves(Out &out, int from, bool trial) {
  for (int d = FirstDiagonal; d < 8; d++) RayMoves<White>(out, from, d, trial);
}

template <bool White, class Out>
ALWAYS_INLINE void QueenMoves(Out &out, int from, bool trial) {
  for (int d = 0; d < 8; d++) RayMoves<White>(out, from, d, trial);
}

template <bool White, class Out>
ALWAYS_INLINE void KingStep(Out &out, int from, int step) {
  const int to = Tables.kingStep[from][step];
  if (to < 0) return;
  const PieceCode c = BoardCells[to];
  if (Open<White>(c) && KingStepIsLegal<White>(from, to)) StoreMove(out, to, KindOf(c));
}

// Castling needs the king on its square, the one-step move towards the rook just
// stored (so the square it crosses is empty and not attacked), the game flags clear,
// the squares between empty, the own rook on its corner and the king not in check;
// the trial then refuses it if the king would stand in check.
template <bool White>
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
  return TrialIsLegal<White>(from, from + (kingSide ? TwoFiles : -TwoFiles));
}

template <bool White, class Out>
ALWAYS_INLINE void KingMoves(Out &out, int from) {
  for (int step = 0; step < StepTowardsH; step++) KingStep<White>(out, from, step);
  int before = out.count;
  KingStep<White>(out, from, StepTowardsH);
  if (CastlingIsLegal<White>(from, true, out.count > before)) StoreMove(out, from + TwoFiles, Quiet);
  for (int step = StepTowardsH + 1; step < StepTowardsA; step++) KingStep<White>(out, from, step);
  before = out.count;
  KingStep<White>(out, from, StepTowardsA);
  if (CastlingIsLegal<White>(from, false, out.count > before)) StoreMove(out, from - TwoFiles, Quiet);
}

template <bool White>
[[gnu::noinline]] bool EnPassantIsLegal(int from, int to) {
  G.enPassantTrial = true;
  const bool legal = TrialIsLegal<White>(from, to);
  G.enPassantTrial = false;
  return legal;
}

// Captures to the h-side and the a-side, the advance, the double step, en passant.
template <bool White, class Out>
ALWAYS_INLINE void PawnMoves(Out &out, int from, bool trial) {
  const PieceCode *cells = BoardCells;
  const int f = FileOf(from), r = RankOf(from);
  const int ahead = White ? 1 : -1;
  if (White ? r == 8 : r == 1) return;  // never in play; keeps every probe on the board
  const bool promotes = r + ahead == (White ? 8 : 1);
  const int8_t capture = promotes ? Promotion : Capture;
  if (f < 8 && Opponent<White>(cells[from + 8 + ahead])) AddMove<White>(out, from, from + 8 + ahead, capture, trial);
  if (f > 1 && Opponent<White>(cells[from - 8 + ahead])) AddMove<White>(out, from, from - 8 + ahead, capture, trial);
  if (cells[from + ahead] == 0) {
    AddMove<White>(out, from, from + ahead, promotes ? Promotion : Quiet, trial);
    if (r == (White ? 2 : 7) && cells[from + 2 * ahead] == 0) AddMove<White>(out, from, from + 2 * ahead, Quiet, trial);
  }
  if (r == (White ? 5 : 4)) {
    if (EpFile[G.ply] == f + 1 && EnPassantIsLegal<White>(from, from + 8 + ahead))
      StoreMove(out, from + 8 + ahead, Capture);
    if (EpFile[G.ply] == f - 1 && EnPassantIsLegal<White>(from, from - 8 + ahead))
      StoreMove(out, from - 8 + ahead, Capture);
  }
}

template <bool White, class Out>
ALWAYS_INLINE void PieceMoves(Out &out, int from) {
  const PieceCode type = White ? BoardCells[from] : PieceCode(-BoardCells[from]);
  const bool trial = !Out::plain && (G.pinned & Bit(from)) != 0;
  if (type == Pawn)
    PawnMoves<White>(out, from, trial);
  else if (type == Knight)
    KnightMoves<White>(out, from, trial);
  else if (type == Bishop)
    BishopMoves<White>(out, from, trial);
  else if (type == Rook)
    RookMoves<White>(out, from, trial);
  else if (type == Queen)
    QueenMoves<White>(out, from, trial);
  else
    KingMoves<White>(out, from);
}

// ---------------------------------------------------------------- the scan

// Sets G.own, G.occupied and G.threats, as bits in memory order (bit i = BoardCells[i]).
template <bool White>
void SurveyBoard() {
  uint64_t own = 0, occupied = 0;
  Threats &t = G.threats;
  t = {};
#if defined(__SSE2__)
  // The four quarters of the board are loaded once; each mask is then made from them in
  // turn, so that the masks are built in registers.
  __m128i quarter[4];
  for (int q = 0; q < 4; q++) quarter[q] = _mm_loadu_si128(reinterpret_cast<const __m128i *>(BoardCells + 16 * q));
  auto bitsWhere = [&quarter](auto test) {
    uint64_t bits = 0;
    for (int q = 0; q < 4; q++) bits |= uint64_t(uint16_t(_mm_movemask_epi8(test(quarter[q])))) << 16 * q;
    return bits;
  };
  auto equals = [](PieceCode code) {
    return [wanted = _mm_set1_epi8(code)](__m128i cells) { return _mm_cmpeq_epi8(cells, wanted); };
  };
  const __m128i zero = _mm_setzero_si128();
  const uint64_t negative = bitsWhere([](__m128i cells) { return cells; });  // the sign bits
  const uint64_t positive = bitsWhere([zero](__m128i cells) { return _mm_cmpgt_epi8(cells, zero); });
  own = White ? positive : negative;
  occupied = positive | negative;
  const uint64_t queens = bitsWhere(equals(Theirs<White>(Queen)));
  t.straight = queens | bitsWhere(equals(Theirs<White>(Rook)));
  t.diagonal = queens | bitsWhere(equals(Theirs<White>(Bishop)));
  t.knights = bitsWhere(equals(Theirs<White>(Knight)));
  t.king = bitsWhere(equals(Theirs<White>(King)));
#else
  for (int i = 0; i < 64; i++) {
    const PieceCode c = BoardCells[i];
    own |= uint64_t(Own<White>(c)) << i;
    occupied |= uint64_t(c != 0) << i;
    t.straight |= uint64_t(c == Theirs<White>(Rook) || c == Theirs<White>(Queen)) << i;
    t.diagonal |= uint64_t(c == Theirs<White>(Bishop) || c == Theirs<White>(Queen)) << i;
    t.knights |= uint64_t(c == Theirs<White>(Knight)) << i;
    t.king |= uint64_t(c == Theirs<White>(King)) << i;
  }
#endif
  G.own = own;
  G.occupied = occupied;
}

#if defined(__x86_64__) && defined(__GNUC__)
// The same survey in two halves of the board, on processors with 256-bit registers.
#define WIDE [[gnu::target("avx2"), gnu::always_inline]] inline
WIDE uint64_t Bits(__m256i lowMask, __m256i highMask) {
  return uint64_t(uint32_t(_mm256_movemask_epi8(lowMask))) | uint64_t(uint32_t(_mm256_movemask_epi8(highMask))) << 32;
}
WIDE uint64_t BitsEqual(__m256i low, __m256i high, PieceCode code) {
  const __m256i wanted = _mm256_set1_epi8(code);
  return Bits(_mm256_cmpeq_epi8(low, wanted), _mm256_cmpeq_epi8(high, wanted));
}

template <bool White>
[[gnu::target("avx2")]] void SurveyBoardInHalves() {
  const __m256i low = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(BoardCells));
  const __m256i high = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(BoardCells + 32));
  const __m256i zero = _mm256_setzero_si256();
  const uint64_t negative = Bits(low, high);  // the sign bits
  const uint64_t positive = Bits(_mm256_cmpgt_epi8(low, zero), _mm256_cmpgt_epi8(high, zero));
  const uint64_t queens = BitsEqual(low, high, Theirs<White>(Queen));
  G.threats = {queens | BitsEqual(low, high, Theirs<White>(Rook)), queens | BitsEqual(low, high, Theirs<White>(Bishop)),
               BitsEqual(low, high, Theirs<White>(Knight)), BitsEqual(low, high, Theirs<White>(King))};
  G.own = White ? positive : negative;
  G.occupied = positive | negative;
}
#undef WIDE

bool ProcessorHasWideRegisters() {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2") != 0;
}
#else
bool ProcessorHasWideRegisters() { return false; }
template <bool White>
void SurveyBoardInHalves() {}
#endif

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

// What every call does first: the board's bits and the king's situation.
template <bool White>
void PrepareSide(int ply) {
  G.ply = ply;
  G.enPassantTrial = false;
  if (WideBoardSurvey)
    SurveyBoardInHalves<White>();
  else
    SurveyBoard<White>();
  AnalyseKing<White>();
}

// A piece that could pass the 250-entry limit, or a pinned piece while the king is not in
// check: the general rules, out of line, as such pieces are few.
template <bool White, Fill Mode>
[[gnu::noinline]] int TestedPieceMoves(MoveEntry *table, int count, uint64_t from, uint64_t allowed, int square) {
  Output<Mode, false> out = {table, count, from, allowed};
  PieceMoves<White>(out, square);
  return out.count;
}

// The squares that hold `code`, as bits.
uint64_t SquaresHolding(PieceCode code) {
  uint64_t bits = 0;
#if defined(__SSE2__)
  const __m128i wanted = _mm_set1_epi8(code);
  for (int chunk = 0; chunk < 4; chunk++) {
    const __m128i cells = _mm_loadu_si128(reinterpret_cast<const __m128i *>(BoardCells + 16 * chunk));
    bits |= uint64_t(uint16_t(_mm_movemask_epi8(_mm_cmpeq_epi8(cells, wanted)))) << 16 * chunk;
  }
#else
  for (int i = 0; i < 64; i++) bits |= uint64_t(BoardCells[i] == code) << i;
#endif
  return bits;
}

// Counting: the moves of the unpinned pawns all at once, from the pawns' bits shifted one
// rank ahead (+1 in memory order), then one file aside (+8 or -8), with en passant by
// its trial as the pawn generator does it. Returns the pawns counted.
template <bool White, class Out>
uint64_t CountPawnMoves(Out &out) {
  constexpr uint64_t FileA = 0xffull, FileH = 0xffull << 56;
  constexpr uint64_t Rank1 = 0x0101010101010101ull, Rank8 = Rank1 << 7;
  const uint64_t all = SquaresHolding(Mine<White>(Pawn)) & ~G.pinned;
  const uint64_t pawns = all & ~(White ? Rank8 : Rank1);  // a pawn on its last rank has no move
  const uint64_t empty = ~G.occupied, opponent = G.occupied & ~G.own;
  const uint64_t ahead = (White ? pawns << 1 : pawns >> 1) & empty;
  const uint64_t twoAhead = (White ? (ahead & Rank1 << 2) << 1 : (ahead & Rank1 << 5) >> 1) & empty;
  const uint64_t towardsH = (White ? (pawns & ~FileH) << 9 : (pawns & ~FileH) << 7) & opponent;
  const uint64_t towardsA = (White ? (pawns & ~FileA) >> 7 : (pawns & ~FileA) >> 9) & opponent;
  out.count += BitCount(ahead & out.allowed) + BitCount(twoAhead & out.allowed) + BitCount(towardsH & out.allowed) +
               BitCount(towardsA & out.allowed);
  const int epFile = EpFile[G.ply];
  if (epFile != NoEpFile) {
    const int rank = White ? 5 : 4;
    for (int file = epFile - 1; file <= epFile + 1; file += 2) {
      if (file < 1 || file > 8 || !(pawns & Bit(IndexOf(file, rank)))) continue;
      const int from = IndexOf(file, rank), to = IndexOf(epFile, rank + (White ? 1 : -1));
      if (EnPassantIsLegal<White>(from, to)) out.count++;
    }
  }
  return all;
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
// generated without tests.
template <bool White, Fill Mode, bool Evading>
int ScanPieces(MoveEntry *table) {
  Output<Mode, !Evading> out;
  out.table = table;
  out.count = 0;
  out.allowed = Evading ? G.evasions : ~uint64_t(0);
  uint64_t pieces = G.own;
  if constexpr (decltype(out)::countsOnly) {
    pieces &= ~CountPawnMoves<White>(out);  // a count does not depend on the order
    if (Mode == Fill::Any && out.count > 0) return out.count;
  }
  uint64_t order = Transpose(pieces);
  if (White) order = __builtin_bswap64(order);
  while (order) {
    const int k = std::countr_zero(order);
    order &= order - 1;
    const int rank0 = White ? 7 - (k >> 3) : k >> 3;
    const int from = (k & 7) * 8 + rank0;
    out.from = Tables.fileRank[from];
    if (Mode == Fill::Table && out.count > MaxMoves - MostMovesOfAPiece) [[unlikely]] {
      out.count = TestedPieceMoves<White, Fill::CappedTable>(out.table, out.count, out.from, out.allowed, from);
      continue;
    }
    if (Evading && !(G.pinned & Bit(from)) && CannotAnswerCheck<White>(from, out.allowed)) continue;
    if (!Evading && (G.pinned & Bit(from))) [[unlikely]]
      out.count = TestedPieceMoves<White, Mode>(out.table, out.count, out.from, out.allowed, from);
    else
      PieceMoves<White>(out, from);
    if (Mode == Fill::Any && out.count > 0) break;
  }
  return out.count < MaxMoves ? out.count : MaxMoves;
}

template <bool White, Fill Mode>
int ScanSide(MoveEntry *table) {
  return G.inCheck ? ScanPieces<White, Mode, true>(table) : ScanPieces<White, Mode, false>(table);
}

// The status of a call that found `count` moves.
int16_t CountOrStatus(int count) { return int16_t(count > 0 ? count : G.inCheck ? MateStatus : StalemateStatus); }

// Whether a legal move of the side goes to `target`, which holds an opponent piece:
// the king's step, and the pieces that reach it as the generators would, each with
// the generator's own rule (the trial for a pinned piece, the evasions in check).
template <bool White>
bool LegalMoveTo(int target) {
  const PieceCode *cells = BoardCells;
  const Square king = White ? whiteKing : blackKing;
  const int kingSquare = IndexOf(king.file, king.rank);
  if ((Tables.kingNearMask[kingSquare] & Bit(target)) && KingStepIsLegal<White>(kingSquare, target)) return true;
  const uint64_t allowed = G.inCheck ? G.evasions : ~uint64_t(0);
  auto legalFrom = [&](int from) {
    return (G.pinned & Bit(from)) ? TrialIsLegal<White>(from, target) : (allowed & Bit(target)) != 0;
  };
  // Pawns capture towards the target from the rank behind it, on both neighbouring files.
  const int f = FileOf(target), r = RankOf(target);
  const int behind = White ? -1 : 1;
  if (White ? r > 1 : r < 8) {
    if (f > 1 && cells[target - 8 + behind] == Mine<White>(Pawn) && legalFrom(target - 8 + behind)) return true;
    if (f < 8 && cells[target + 8 + behind] == Mine<White>(Pawn) && legalFrom(target + 8 + behind)) return true;
  }
  for (uint64_t knights = Tables.knightMask[target] & G.own; knights; knights &= knights - 1) {
    const int from = std::countr_zero(knights);
    if (cells[from] == Mine<White>(Knight) && legalFrom(from)) return true;
  }
  for (int d = 0; d < 8; d++) {
    const uint64_t blockers = Tables.rayMask[target][d] & G.occupied & G.own;
    if (!blockers) continue;
    const uint64_t onRay = Tables.rayMask[target][d] & G.occupied;
    const int from = RayIncreases(d) ? std::countr_zero(onRay) : 63 - std::countl_zero(onRay);
    if (!(blockers & Bit(from))) continue;  // an opponent piece stands nearer
    const PieceCode c = cells[from];
    const bool reaches = c == Mine<White>(Queen) || c == Mine<White>(d < FirstDiagonal ? Rook : Bishop);
    if (reaches && legalFrom(from)) return true;
  }
  return false;
}

template <bool White>
int16_t ProbeSide(int ply, int target) {
  PrepareSide<White>(ply);
  if (LegalMoveTo<White>(target)) return ProbeLandsOn;
  const int count = ScanSide<White, Fill::Any>(nullptr);
  return count > 0 ? ProbeHasMove : CountOrStatus(0);
}

template <Fill Mode>
int PrepareAndScan(Side side, int ply, MoveEntry *table) {
  if (side) {
    PrepareSide<true>(ply);
    return ScanSide<true, Mode>(table);
  }
  PrepareSide<false>(ply);
  return ScanSide<false, Mode>(table);
}

template <bool White>
bool KingInCheck() {
  SurveyBoard<White>();
  const Square king = White ? whiteKing : blackKing;
  return KingAttacked<White>(IndexOf(king.file, king.rank), G.threats, G.occupied);
}

}  // namespace

bool WideBoardSurvey = ProcessorHasWideRegisters();

bool InCheck(Side side) { return side ? KingInCheck<true>() : KingInCheck<false>(); }

void GenerateMoves(Side side, int ply) {
  MoveCount[ply] = CountOrStatus(PrepareAndScan<Fill::Table>(side, ply, MoveTable[ply]));
  NodeTick();
}

int16_t CountMoves(Side side, int ply) {
  const int16_t status = CountOrStatus(PrepareAndScan<Fill::Count>(side, ply, nullptr));
  NodeTick();
  return status;
}

int16_t ProbeReplies(Side side, int ply, int toFile, int toRank) {
  const int target = IndexOf(toFile, toRank);
  const int16_t status = side ? ProbeSide<true>(ply, target) : ProbeSide<false>(ply, target);
  // The leaf scoring, the probes' caller, is built without the browser build's suspension.
  const bool held = YieldsHeld;
  YieldsHeld = true;
  NodeTick();
  YieldsHeld = held;
  return status;
}
