// The positional terms of the computer's candidate moves. Most of the engine's chess
// knowledge sits here: development in the opening, castling and the pawns in front of
// the castled king, pawn storms, the king in the endgame, centralisation of the minor
// pieces, passed pawns and moving the same piece again. The root moves are always the
// computer's, so the moving piece's colour says whose terms apply; RunningScore is
// White-positive, so Black's bonuses are subtracted.
//
// Black's terms are White's seen from Black's side of the board (rank r becomes 9 - r),
// with two intended exceptions, each marked "Asymmetry" where it stands: a Black piece's
// steps towards the White king count 2 where White's count 3, and the bishop's move from
// the back rank to the fourth in the opening has the same sign for both colours (a
// penalty for Black).
#include "engine/engine.h"

// The root move in hand, kept for the take-back.
static int rootFromFile, rootFromRank, rootToFile, rootToRank;
static PieceCode rootMoving, rootCaptured;

// What a capture by the root move wins, by the captured piece's type (see engine.h on why
// each stage has its own piece values).
static const int16_t RootCaptureValue[7] = {0, 0, 900, 500, 307, 299, 107};

static inline int Distance(int a, int b) { return a > b ? a - b : b - a; }

// Closer and farther per coordinate, with `step` per coordinate (positive = good).
static int TowardsKing(int ff, int fr, int tf, int tr, Square king, int step) {
  int score = 0;
  const int fileBefore = Distance(ff, king.file), fileAfter = Distance(tf, king.file);
  const int rankBefore = Distance(fr, king.rank), rankAfter = Distance(tr, king.rank);
  if (fileAfter < fileBefore) score += step;
  if (rankAfter < rankBefore) score += step;
  if (fileAfter > fileBefore) score -= step;
  if (rankAfter > rankBefore) score -= step;
  return score;
}

// One coordinate of a king step, as the White king-step table scores it.
static int KingStepTerm(int from, int to) {
  if (from == 8 && to == 7) return 5;
  if (from == 7 && to == 6) return 4;
  if (from == 1 && to == 2) return 5;
  if (from == 2 && to == 3) return 4;
  if (from == 6 && to == 7) return -5;
  if (from == 7 && to == 8) return -6;
  if (from == 3 && to == 2) return -5;
  if (from == 2 && to == 1) return -6;
  return 0;
}

static bool BishopOn(PieceCode bishop, int file1, int rank1, int file2, int rank2) {
  return board(file1, rank1) == bishop || board(file2, rank2) == bishop;
}

// The opening terms for a White computer.
static int WhiteOpeningTerms(int type, int ff, int fr, int tf, int tr) {
  int score = 0;
  if (type == King && Distance(tf, ff) == 2) score += 30;
  if (type == Rook && (ff == 1 || ff == 8)) score -= 25;
  if (type == Pawn && fr == 2 && tr == 4 && (ff <= 2 || ff >= 7)) score -= 16;
  if (type == Pawn && fr == 2 && (ff == 4 || ff == 5)) {
    score += 20;
    // The pawn would stand in front of its own bishop.
    if (tr == 3 && ff == 5 && BishopOn(Bishop, 3, 1, 4, 2)) score -= 20;
    if (tr == 3 && ff == 4 && BishopOn(Bishop, 6, 1, 5, 2)) score -= 20;
  }
  if (type == King) score -= 20;
  if (type == Queen) score -= 4;
  if (type == Knight) score -= 4;
  if (type == Bishop && tr == 3 && (tf == 4 || tf == 5) && board(tf, 2) == Pawn) score -= 50;
  if (type == Knight && (tf == 3 || tf == 6)) score += 15;
  if (type == Bishop && fr == 1 && tr == 4) score += 20;
  return score;
}

// The opening terms for a Black computer, already with Black's signs.
static int BlackOpeningTerms(int type, int ff, int fr, int tf, int tr) {
  int score = 0;
  if (type == King && Distance(tf, ff) == 2) score -= 30;
  if (type == Rook && (ff == 1 || ff == 8)) score += 25;
  if (type == Pawn && fr == 7 && tr == 5 && (ff <= 2 || ff >= 7)) score += 16;
  if (type == Pawn && fr == 7 && (ff == 4 || ff == 5)) {
    score -= 20;
    if (tr == 6 && ff == 5 && BishopOn(-Bishop, 3, 8, 4, 7)) score += 20;
    if (tr == 6 && ff == 4 && BishopOn(-Bishop, 6, 8, 5, 7)) score += 20;
  }
  if (type == King) score += 20;
  if (type == Queen) score += 4;
  if (type == Knight) score += 4;
  if (type == Bishop && tr == 6 && (tf == 4 || tf == 5) && board(tf, 7) == -Pawn) score += 50;
  if (type == Knight && (tf == 3 || tf == 6)) score -= 15;
  if (type == Bishop && fr == 8 && tr == 5) score += 20;  // Asymmetry: the same sign as White's, a penalty
  return score;
}

static int RecentMoverTerm(PieceCode moving) {
  int repeats = 0;
  for (int i = 1; i <= 8; i++)
    if (RecentMovers[i] == moving) repeats++;
  return repeats * 10;
}

static int WhiteTerms(int type, int ff, int fr, int tf, int tr) {
  int score = 0;
  const bool doubleStep = type == Pawn && tr - fr == 2;
  if (type != Pawn) score -= RecentMoverTerm(rootMoving);
  const bool huntsLoneKing = type == King && BlackMaterial == 0;
  if (huntsLoneKing) score += TowardsKing(ff, fr, tf, tr, blackKing, 3);
  if (type == King && !huntsLoneKing && (WhiteMaterial < 400 || BlackMaterial < 1400))
    score += KingStepTerm(ff, tf) + KingStepTerm(fr, tr);
  if (type == Pawn && tf >= 6 && whiteKing.file <= 4 && whiteKing.rank <= 2 && blackKing.file >= 6 &&
      blackKing.rank >= 7)
    score += doubleStep ? 25 : 20;
  if (type == Pawn && tf <= 3 && whiteKing.file >= 6 && whiteKing.rank <= 2 && blackKing.file <= 4 &&
      blackKing.rank >= 7)
    score += doubleStep ? 25 : 20;
  if (type == King && WhiteMaterial == 0) score += LoneKingCentralisation(ff, fr, tf - ff, tr - fr);
  if (type == Bishop || type == Knight) {
    if (fr > tr) score -= 10;
    score += (Distance(ff, 5) + Distance(fr, 5)) - (Distance(tf, 5) + Distance(tr, 5));
    if (tf == 1 || tf == 8) score -= 8;
  }
  if (type == King && fr == 1 && tr == 1 && tf >= 7) score -= 21;
  if (type == Rook && fr == 1 && tr == 1) {
    score -= 2;
    if (ff == 4 || ff == 5) score -= 3;
    if (tf == 4 || tf == 5) score += 4;
  }
  if (OpeningPhase) score += WhiteOpeningTerms(type, ff, fr, tf, tr);
  if (type == Queen || type == Bishop || type == Knight) score += TowardsKing(ff, fr, tf, tr, blackKing, 3);
  if (type == King && !CastlingFlags.whiteKingMoved) score -= 25;
  return score;
}

static int BlackTerms(int type, int ff, int fr, int tf, int tr) {
  int score = 0;
  const bool doubleStep = type == Pawn && fr - tr == 2;
  if (type != Pawn) score += RecentMoverTerm(rootMoving);
  const bool huntsLoneKing = type == King && WhiteMaterial == 0;
  if (huntsLoneKing) score -= TowardsKing(ff, fr, tf, tr, whiteKing, 2);  // Asymmetry: White's step is 3
  if (type == King && !huntsLoneKing && (BlackMaterial < 400 || WhiteMaterial < 1400))
    score -= KingStepTerm(ff, tf) + KingStepTerm(fr, tr);
  if (type == Pawn && tf >= 6 && blackKing.file <= 4 && blackKing.rank >= 7 && whiteKing.file >= 6 &&
      whiteKing.rank <= 2)
    score -= doubleStep ? 25 : 20;
  if (type == Pawn && tf <= 3 && blackKing.file >= 6 && blackKing.rank >= 7 && whiteKing.file <= 4 &&
      whiteKing.rank <= 2)
    score -= doubleStep ? 25 : 20;
  if (type == King && BlackMaterial == 0) score -= LoneKingCentralisation(ff, fr, tf - ff, tr - fr);
  if (type == Bishop || type == Knight) {
    if (fr < tr) score += 10;
    score += (Distance(tf, 5) + Distance(tr, 4)) - (Distance(ff, 5) + Distance(fr, 4));  // e4 is Black's e5
    if (tf == 1 || tf == 8) score += 8;
  }
  if (type == King && fr == 8 && tr == 8 && tf >= 7) score += 21;
  if (type == Rook && fr == 8 && tr == 8) {
    score += 2;
    if (ff == 4 || ff == 5) score += 3;
    if (tf == 4 || tf == 5) score -= 4;
  }
  if (OpeningPhase) score += BlackOpeningTerms(type, ff, fr, tf, tr);
  // Asymmetry: White's pieces gain 3 a coordinate towards the Black king.
  if (type == Queen || type == Bishop || type == Knight) score -= TowardsKing(ff, fr, tf, tr, whiteKing, 2);
  if (type == King && !CastlingFlags.blackKingMoved) score += 25;
  return score;
}

// A pawn is passed when no opponent pawn stands ahead of it on its own or a
// neighbouring file.
static bool WhitePawnPassed(int tf, int tr) {
  for (int file = tf - 1; file <= tf + 1; file++) {
    if (file < 1 || file > 8) continue;
    for (int rank = tr + 1; rank <= 7; rank++)
      if (board(file, rank) == -Pawn) return false;
  }
  return true;
}

static bool BlackPawnPassed(int tf, int tr) {
  for (int file = tf - 1; file <= tf + 1; file++) {
    if (file < 1 || file > 8) continue;
    for (int rank = 2; rank <= tr - 1; rank++)
      if (board(file, rank) == Pawn) return false;
  }
  return true;
}

// The rook's part of castling and the pawns in front of the castled king.
static int CastleTerms(PieceCode moving, int tf) {
  const bool white = moving > 0;
  const int direction = CastlingDirection(white ? whiteKing.file : blackKing.file, tf);
  const uint8_t *pawns = white ? WhitePawnsOnFile : BlackPawnsOnFile;
  MoveCastlingRook(moving, direction);
  int score = 0;
  if (direction > 0) {
    score = 70;
    if (pawns[7] == 0) score -= 100;
    if (pawns[8] == 0) score -= 70;
  } else if (direction < 0) {
    score = 70;
    if (pawns[3] == 0) score -= 100;
    if (pawns[2] == 0) score -= 70;
    if (pawns[1] == 0) score -= 70;
  }
  return white ? score : -score;
}

// Material, promotion, en passant, castling, pawn structure and passed pawns; makes
// the move on the board.
static int CommonTermsAndMove(int ff, int fr, int tf, int tr) {
  const PieceCode moving = rootMoving, captured = rootCaptured;
  const bool white = moving > 0;
  const int type = PieceType(moving);
  int score = 0;
  if (captured != 0) {
    const int value = RootCaptureValue[PieceType(captured)];
    score += (captured < 0 ? value : -value) + TradeBonus;
  }
  if (moving == Pawn && tr == 8) score += 800;
  if (moving == -Pawn && tr == 1) score -= 800;
  if (type == Pawn && tf != ff && captured == 0) {
    board(tf, fr) = 0;
    score += (white ? 100 : -100) + TradeBonus;
  }
  board(ff, fr) = 0;
  board(tf, tr) = moving;
  if (type == King) score += CastleTerms(moving, tf);
  if (moving == Pawn && tf != ff) {
    if (WhitePawnsOnFile[tf] > 0) score -= 35;
    if (WhitePawnsOnFile[ff] > 1) score += 35;
  }
  if (moving == -Pawn && tf != ff) {
    if (BlackPawnsOnFile[tf] > 0) score += 35;
    if (BlackPawnsOnFile[ff] > 1) score -= 35;
  }
  if (moving == Pawn && WhitePawnPassed(tf, tr)) score += 3 * tr + 5;
  if (moving == -Pawn && BlackPawnPassed(tf, tr)) score += 3 * tr - 32;
  if (moving == King) whiteKing = {int8_t(tf), int8_t(tr)};
  if (moving == -King) blackKing = {int8_t(tf), int8_t(tr)};
  EpFile[2] = NoEpFile;
  if ((moving == Pawn && tr - fr == 2) || (moving == -Pawn && fr - tr == 2)) EpFile[2] = uint8_t(ff);
  if (moving == Pawn && tr == 8) board(tf, tr) = Queen;
  if (moving == -Pawn && tr == 1) board(tf, tr) = -Queen;
  return score;
}

void ApplyRootMove() {
  const MoveEntry &move = MoveTable[1][RootMoveIndex];
  const int ff = move.fromFile, fr = move.fromRank, tf = move.toFile, tr = move.toRank;
  rootFromFile = ff;
  rootFromRank = fr;
  rootToFile = tf;
  rootToRank = tr;
  rootMoving = board(ff, fr);
  rootCaptured = board(tf, tr);
  const int type = PieceType(rootMoving);
  int score = RunningScore;
  score += rootMoving > 0 ? WhiteTerms(type, ff, fr, tf, tr) : BlackTerms(type, ff, fr, tf, tr);
  score += CommonTermsAndMove(ff, fr, tf, tr);
  RunningScore = int16_t(score);
}

void TakeBackRootMove() {
  const int ff = rootFromFile, fr = rootFromRank, tf = rootToFile, tr = rootToRank;
  const PieceCode moving = rootMoving;
  board(ff, fr) = moving;  // a promoted pawn returns as a pawn
  board(tf, tr) = rootCaptured;
  if (PieceType(moving) == Pawn && tf != ff && rootCaptured == 0) board(tf, fr) = moving > 0 ? -Pawn : Pawn;
  if (moving == King) whiteKing = {int8_t(ff), int8_t(fr)};
  if (moving == -King) blackKing = {int8_t(ff), int8_t(fr)};
  if (PieceType(moving) != King) return;
  ReturnCastlingRook(moving, CastlingDirection(moving > 0 ? whiteKing.file : blackKing.file, tf));
}
