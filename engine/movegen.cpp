// Legal move generation. The order of a table is fixed: squares in the scan order of
// the side, then the candidates of each piece in its own order, because the search
// and the leaf scoring keep the first of equally valued moves.
//
// Legality: a candidate that could expose its own king is made on the board, the
// king is tested for check and the move is taken back. Most candidates cannot expose
// the king, and for them the test is skipped: the king's situation is analysed once
// per call (in check or not, by what, which own pieces shield it from a slider), and
// the trial is kept for king moves, castling, en passant and pinned pieces. While in
// check from one piece, the other moves are legal exactly when they capture the
// checker or block its line; against two checkers only the king can move.
#include <bit>
#include <cstring>

#include "engine/engine.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// Squares are indices into BoardCells, (file - 1) * 8 + (rank - 1): one file up is +8.
constexpr int IndexOf(int file, int rank) { return (file - 1) * 8 + (rank - 1); }
constexpr int FileOf(int index) { return (index >> 3) + 1; }
constexpr int RankOf(int index) { return (index & 7) + 1; }
constexpr uint64_t Bit(int index) { return uint64_t(1) << index; }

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
  int8_t kingStep[64][8];  // -1 where the step leaves the board
  TargetList kingNear[64];
  uint16_t fileRank[64];   // the square as the two entry bytes file, rank
};

constexpr bool Inside(int file, int rank) { return file >= 1 && file <= 8 && rank >= 1 && rank <= 8; }

constexpr MoveTables BuildTables() {
  MoveTables t = {};
  for (int sq = 0; sq < 64; sq++) {
    const int f = FileOf(sq), r = RankOf(sq);
    t.fileRank[sq] = uint16_t(f | (r << 8));
    for (int d = 0; d < 8; d++) {
      Ray &ray = t.rays[sq][d];
      for (int tf = f + LineFile[d], tr = r + LineRank[d]; Inside(tf, tr); tf += LineFile[d], tr += LineRank[d]) {
        ray.squares[ray.length++] = uint8_t(IndexOf(tf, tr));
        t.rayMask[sq][d] |= uint64_t(1) << IndexOf(tf, tr);
      }
    }
    for (int i = 0; i < 8; i++) {
      const int nf = f + KnightFile[i], nr = r + KnightRank[i];
      if (Inside(nf, nr)) t.knight[sq].squares[t.knight[sq].length++] = uint8_t(IndexOf(nf, nr));
      const int kf = f + KingFile[i], kr = r + KingRank[i];
      t.kingStep[sq][i] = Inside(kf, kr) ? int8_t(IndexOf(kf, kr)) : int8_t(-1);
      if (Inside(kf, kr)) t.kingNear[sq].squares[t.kingNear[sq].length++] = uint8_t(IndexOf(kf, kr));
    }
  }
  return t;
}

constexpr MoveTables Tables = BuildTables();

constexpr int A1 = IndexOf(1, 1), D1 = IndexOf(4, 1), F1 = IndexOf(6, 1), H1 = IndexOf(8, 1);
constexpr int A8 = IndexOf(1, 8), D8 = IndexOf(4, 8), F8 = IndexOf(6, 8), H8 = IndexOf(8, 8);
constexpr int TwoFiles = 16;

// The state of one GenerateMoves call, shared by its steps.
struct Generation {
  MoveEntry *table;    // MoveTable[ply], filled from entry 1
  int count;           // entries stored
  int ply;
  Side side;
  bool inCheck;        // the side's king is attacked before any move
  uint64_t pinned;     // own pieces alone between the king and an opponent slider
  uint64_t evasions;   // in check from one piece: the squares that capture or block it
  // Opponent rooks and queens, bishops and queens, as bits: a ray without one of them
  // cannot attack, so it is not walked. No trial move adds an opponent slider.
  uint64_t sliders[2];
  int from;            // current square
  uint16_t fromFileRank;
  PieceCode moving;    // recorded by the trial make
  PieceCode captured;  // recorded by the trial make
  bool enPassantTrial; // an en-passant candidate is being tried
};

Generation G;

// Colour tests: a white piece may go where the code is <= 0, a black one where it is >= 0.
template <bool White> constexpr bool Own(PieceCode c) { return White ? c > 0 : c < 0; }
template <bool White> constexpr bool Opponent(PieceCode c) { return White ? c < 0 : c > 0; }
template <bool White> constexpr bool Open(PieceCode c) { return White ? c <= 0 : c >= 0; }
template <bool White> constexpr PieceCode Theirs(PieceCode type) { return White ? PieceCode(-type) : type; }

// ---------------------------------------------------------------- attacks

// Whether the side's king, standing on `sq`, is attacked by the opponent. Only the
// rays that hold a bit of `straight` (rook lines) or `diagonal` are walked.
template <bool White> bool KingAttacked(int sq, uint64_t straight, uint64_t diagonal) {
  const PieceCode *cells = BoardCells;
  const TargetList &knights = Tables.knight[sq];
  for (int i = 0; i < knights.length; i++)
    if (cells[knights.squares[i]] == Theirs<White>(Knight)) return true;
  const TargetList &near = Tables.kingNear[sq];
  for (int i = 0; i < near.length; i++)
    if (cells[near.squares[i]] == Theirs<White>(King)) return true;
  // An opponent pawn diagonally in front of the king.
  const int f = FileOf(sq), r = RankOf(sq);
  if (White ? r < 8 : r > 1) {
    const int ahead = White ? 1 : -1;
    if (f > 1 && cells[sq - 8 + ahead] == Theirs<White>(Pawn)) return true;
    if (f < 8 && cells[sq + 8 + ahead] == Theirs<White>(Pawn)) return true;
  }
  for (int d = 0; d < 8; d++) {
    const bool rookLine = d < FirstDiagonal;
    if (!(Tables.rayMask[sq][d] & (rookLine ? straight : diagonal))) continue;
    const Ray &ray = Tables.rays[sq][d];
    const PieceCode slider = rookLine ? Rook : Bishop;
    for (int i = 0; i < ray.length; i++) {
      const PieceCode c = cells[ray.squares[i]];
      if (c == 0) continue;
      if (c == Theirs<White>(slider) || c == Theirs<White>(Queen)) return true;
      break;
    }
  }
  return false;
}

void AddChecker(uint64_t squares, int &checkers) {
  checkers++;
  G.evasions = checkers == 1 ? squares : 0;
}

// Once per call: whether the king is in check and from where, and which own pieces
// are pinned to it.
template <bool White> void AnalyseKing() {
  const Square king = White ? whiteKing : blackKing;
  const int sq = IndexOf(king.file, king.rank);
  const PieceCode *cells = BoardCells;
  int checkers = 0;
  G.pinned = 0;
  G.evasions = 0;
  for (int d = 0; d < 8; d++) {
    if (!(Tables.rayMask[sq][d] & G.sliders[d < FirstDiagonal ? 0 : 1])) continue;
    const Ray &ray = Tables.rays[sq][d];
    const PieceCode slider = d < FirstDiagonal ? Rook : Bishop;
    uint64_t line = 0;  // squares from the king up to the first piece, inclusive
    int i = 0;
    while (i < ray.length && cells[ray.squares[i]] == 0) line |= Bit(ray.squares[i++]);
    if (i == ray.length) continue;
    const int first = ray.squares[i];
    line |= Bit(first);
    const PieceCode c = cells[first];
    if (c == Theirs<White>(slider) || c == Theirs<White>(Queen)) {
      AddChecker(line, checkers);
    } else if (Own<White>(c)) {
      for (i++; i < ray.length && cells[ray.squares[i]] == 0; i++) {
      }
      if (i < ray.length) {
        const PieceCode behind = cells[ray.squares[i]];
        if (behind == Theirs<White>(slider) || behind == Theirs<White>(Queen)) G.pinned |= Bit(first);
      }
    }
  }
  const TargetList &knights = Tables.knight[sq];
  for (int i = 0; i < knights.length; i++)
    if (cells[knights.squares[i]] == Theirs<White>(Knight)) AddChecker(Bit(knights.squares[i]), checkers);
  // The kings can touch only in a position set up by hand; taking that king ends the check.
  const TargetList &near = Tables.kingNear[sq];
  for (int i = 0; i < near.length; i++)
    if (cells[near.squares[i]] == Theirs<White>(King)) AddChecker(Bit(near.squares[i]), checkers);
  const int f = FileOf(sq), r = RankOf(sq);
  if (White ? r < 8 : r > 1) {
    const int ahead = White ? 1 : -1;
    if (f > 1 && cells[sq - 8 + ahead] == Theirs<White>(Pawn)) AddChecker(Bit(sq - 8 + ahead), checkers);
    if (f < 8 && cells[sq + 8 + ahead] == Theirs<White>(Pawn)) AddChecker(Bit(sq + 8 + ahead), checkers);
  }
  G.inCheck = checkers > 0;
}

// ---------------------------------------------------------------- storing a move

void StoreMove(int to, int8_t kind) {
  if (G.count >= MaxMoves) return;  // a legal move beyond the 250th is dropped
  MoveEntry &entry = G.table[++G.count];
  if constexpr (std::endian::native == std::endian::little) {
    const uint32_t squares = G.fromFileRank | uint32_t(Tables.fileRank[to]) << 16;
    memcpy(&entry, &squares, 4);
  } else {
    entry.fromFile = int8_t(FileOf(G.from));
    entry.fromRank = int8_t(RankOf(G.from));
    entry.toFile = int8_t(FileOf(to));
    entry.toRank = int8_t(RankOf(to));
  }
  entry.kind = kind;
}

template <bool White> void MakeTrialMove(int to) {
  PieceCode *cells = BoardCells;
  const int from = G.from;
  G.moving = cells[from];
  G.captured = cells[to];
  cells[from] = 0;
  cells[to] = G.moving;
  // The passed pawn stands beside the from-square, on the destination file.
  if (G.enPassantTrial) cells[(to & ~7) | (from & 7)] = 0;
  if (G.moving == (White ? King : -King)) {
    (White ? whiteKing : blackKing) = Square{int8_t(FileOf(to)), int8_t(RankOf(to))};
    if (to == from + TwoFiles) {
      cells[White ? H1 : H8] = 0;
      cells[White ? F1 : F8] = White ? Rook : -Rook;
    } else if (to == from - TwoFiles) {
      cells[White ? A1 : A8] = 0;
      cells[White ? D1 : D8] = White ? Rook : -Rook;
    }
  } else if (G.moving == (White ? Pawn : -Pawn) && RankOf(to) == (White ? 8 : 1)) {
    cells[to] = White ? Queen : -Queen;
  }
}

template <bool White> void UnmakeTrialMove(int to) {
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
template <bool White> void AddTrialMove(int to) {
  MakeTrialMove<White>(to);
  const Square king = White ? whiteKing : blackKing;
  if (!KingAttacked<White>(IndexOf(king.file, king.rank), G.sliders[0], G.sliders[1])) {
    int8_t kind = (G.captured == 0 && !G.enPassantTrial) ? Quiet : Capture;
    if (G.moving == (White ? Pawn : -Pawn) && RankOf(to) == (White ? 8 : 1)) kind = Promotion;
    StoreMove(to, kind);
  }
  UnmakeTrialMove<White>(to);
}

// A candidate of a piece that is not the king: `trial` when the piece is pinned.
template <bool White> inline void AddMove(int to, int8_t kind, bool trial) {
  if (trial)
    AddTrialMove<White>(to);
  else if (!G.inCheck || (G.evasions & Bit(to)))
    StoreMove(to, kind);
}

inline int8_t KindOf(PieceCode target) { return target ? Capture : Quiet; }

// ---------------------------------------------------------------- piece generators

template <bool White> void KnightMoves(bool trial) {
  const TargetList &targets = Tables.knight[G.from];
  for (int i = 0; i < targets.length; i++) {
    const int to = targets.squares[i];
    const PieceCode c = BoardCells[to];
    if (Open<White>(c)) AddMove<White>(to, KindOf(c), trial);
  }
}

// Nearest square first; a capture comes after the quiet moves of its ray.
template <bool White> void RayMoves(int direction, bool trial) {
  const Ray &ray = Tables.rays[G.from][direction];
  for (int i = 0; i < ray.length; i++) {
    const int to = ray.squares[i];
    const PieceCode c = BoardCells[to];
    if (c == 0) {
      AddMove<White>(to, Quiet, trial);
      continue;
    }
    if (Opponent<White>(c)) AddMove<White>(to, Capture, trial);
    return;
  }
}

template <bool White> void RookMoves(bool trial) {
  for (int d = 0; d < FirstDiagonal; d++) RayMoves<White>(d, trial);
}

template <bool White> void BishopMoves(bool trial) {
  for (int d = FirstDiagonal; d < 8; d++) RayMoves<White>(d, trial);
}

template <bool White> void QueenMoves(bool trial) {
  for (int d = 0; d < 8; d++) RayMoves<White>(d, trial);
}

template <bool White> void KingStep(int step) {
  const int to = Tables.kingStep[G.from][step];
  if (to >= 0 && Open<White>(BoardCells[to])) AddTrialMove<White>(to);
}

// Castling needs the king on its square, the one-step move towards the rook just
// stored (so the square it crosses is empty and not attacked), the game flags clear,
// the squares between empty, the own rook on its corner and the king not in check;
// the trial then refuses it if the king would stand in check.
template <bool White> void TryCastling(bool kingSide, int countBeforeStep) {
  const PieceCode *cells = BoardCells;
  const int home = White ? 1 : 8;
  if (G.from != IndexOf(5, home) || G.count <= countBeforeStep) return;
  if (White ? CastlingFlags.whiteKingMoved : CastlingFlags.blackKingMoved) return;
  const PieceCode rook = White ? Rook : -Rook;
  if (kingSide) {
    if (White ? CastlingFlags.h1Touched : CastlingFlags.h8Touched) return;
    if (cells[IndexOf(6, home)] != 0 || cells[IndexOf(7, home)] != 0 || cells[IndexOf(8, home)] != rook) return;
    if (G.inCheck) return;
    AddTrialMove<White>(IndexOf(7, home));
  } else {
    if (White ? CastlingFlags.a1Touched : CastlingFlags.a8Touched) return;
    if (cells[IndexOf(4, home)] != 0 || cells[IndexOf(3, home)] != 0 || cells[IndexOf(2, home)] != 0 ||
        cells[IndexOf(1, home)] != rook)
      return;
    if (G.inCheck) return;
    AddTrialMove<White>(IndexOf(3, home));
  }
}

template <bool White> void KingMoves() {
  for (int step = 0; step < StepTowardsH; step++) KingStep<White>(step);
  int before = G.count;
  KingStep<White>(StepTowardsH);
  TryCastling<White>(true, before);
  for (int step = StepTowardsH + 1; step < StepTowardsA; step++) KingStep<White>(step);
  before = G.count;
  KingStep<White>(StepTowardsA);
  TryCastling<White>(false, before);
}

template <bool White> void EnPassant(int to) {
  G.enPassantTrial = true;
  AddTrialMove<White>(to);
  G.enPassantTrial = false;
}

// Captures to the h-side and the a-side, the advance, the double step, en passant.
template <bool White> void PawnMoves(bool trial) {
  const PieceCode *cells = BoardCells;
  const int from = G.from, f = FileOf(from), r = RankOf(from);
  const int ahead = White ? 1 : -1;
  if (White ? r == 8 : r == 1) return;  // never in play; keeps every probe on the board
  const bool promotes = r + ahead == (White ? 8 : 1);
  if (f < 8 && Opponent<White>(cells[from + 8 + ahead])) AddMove<White>(from + 8 + ahead, promotes ? Promotion : Capture, trial);
  if (f > 1 && Opponent<White>(cells[from - 8 + ahead])) AddMove<White>(from - 8 + ahead, promotes ? Promotion : Capture, trial);
  if (cells[from + ahead] == 0) AddMove<White>(from + ahead, promotes ? Promotion : Quiet, trial);
  if (r == (White ? 2 : 7) && cells[from + ahead] == 0 && cells[from + 2 * ahead] == 0)
    AddMove<White>(from + 2 * ahead, Quiet, trial);
  if (r == (White ? 5 : 4)) {
    if (EpFile[G.ply] == f + 1) EnPassant<White>(from + 8 + ahead);
    if (EpFile[G.ply] == f - 1) EnPassant<White>(from - 8 + ahead);
  }
}

template <bool White> void PieceMoves(PieceCode code) {
  const bool trial = (G.pinned & Bit(G.from)) != 0;
  const PieceCode type = White ? code : PieceCode(-code);
  if (type == Pawn)
    PawnMoves<White>(trial);
  else if (type == Knight)
    KnightMoves<White>(trial);
  else if (type == Bishop)
    BishopMoves<White>(trial);
  else if (type == Rook)
    RookMoves<White>(trial);
  else if (type == Queen)
    QueenMoves<White>(trial);
  else
    KingMoves<White>();
}

// ---------------------------------------------------------------- the scan

// Own pieces as bits in memory order (bit i = BoardCells[i]); also sets G.sliders.
template <bool White> uint64_t SurveyBoard() {
  uint64_t own = 0, straight = 0, diagonal = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  const __m128i rook = _mm_set1_epi8(Theirs<White>(Rook));
  const __m128i queen = _mm_set1_epi8(Theirs<White>(Queen));
  const __m128i bishop = _mm_set1_epi8(Theirs<White>(Bishop));
  for (int chunk = 0; chunk < 4; chunk++) {
    const __m128i cells = _mm_loadu_si128(reinterpret_cast<const __m128i *>(BoardCells + 16 * chunk));
    const __m128i mine = White ? _mm_cmpgt_epi8(cells, zero) : _mm_cmpgt_epi8(zero, cells);
    const __m128i queens = _mm_cmpeq_epi8(cells, queen);
    const __m128i rooks = _mm_or_si128(queens, _mm_cmpeq_epi8(cells, rook));
    const __m128i bishops = _mm_or_si128(queens, _mm_cmpeq_epi8(cells, bishop));
    const int shift = 16 * chunk;
    own |= uint64_t(uint16_t(_mm_movemask_epi8(mine))) << shift;
    straight |= uint64_t(uint16_t(_mm_movemask_epi8(rooks))) << shift;
    diagonal |= uint64_t(uint16_t(_mm_movemask_epi8(bishops))) << shift;
  }
#else
  for (int i = 0; i < 64; i++) {
    const PieceCode c = BoardCells[i];
    own |= uint64_t(Own<White>(c)) << i;
    straight |= uint64_t(c == Theirs<White>(Rook) || c == Theirs<White>(Queen)) << i;
    diagonal |= uint64_t(c == Theirs<White>(Bishop) || c == Theirs<White>(Queen)) << i;
  }
#endif
  G.sliders[0] = straight;
  G.sliders[1] = diagonal;
  return own;
}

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

// Each side starts from the rank farthest from its own back rank, files a to h: in
// rank-major bits that is ascending order for Black, and ascending order with the
// ranks' bytes reversed for White.
template <bool White> void GenerateSide() {
  uint64_t order = Transpose(SurveyBoard<White>());
  AnalyseKing<White>();
  if (White) order = __builtin_bswap64(order);
  while (order) {
    const int k = std::countr_zero(order);
    order &= order - 1;
    const int rank0 = White ? 7 - (k >> 3) : k >> 3;
    G.from = (k & 7) * 8 + rank0;
    G.fromFileRank = Tables.fileRank[G.from];
    PieceMoves<White>(BoardCells[G.from]);
  }
}

}  // namespace

bool InCheck(Side side) {
  const Square king = side ? whiteKing : blackKing;
  const int sq = IndexOf(king.file, king.rank);
  return side ? KingAttacked<true>(sq, ~0ull, ~0ull) : KingAttacked<false>(sq, ~0ull, ~0ull);
}

void GenerateMoves(Side side, int ply) {
  G.side = side ? White : Black;
  G.ply = ply;
  G.table = MoveTable[ply];
  G.count = 0;
  G.enPassantTrial = false;
  if (G.side)
    GenerateSide<true>();
  else
    GenerateSide<false>();
  MoveCount[ply] = int16_t(G.count);
  if (G.count == 0) MoveCount[ply] = G.inCheck ? MateStatus : StalemateStatus;
  NodeTick();
}
