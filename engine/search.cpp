// The alpha-beta search below the root. The evaluation is carried along the line in
// RunningScore (each move adds its terms when made, the saved value is put back after
// it), the bounds live in PlyBest (a node starts from its grandparent's), and the
// depth of a line is shaped by depthAdjust and forcingCount as the node walks its moves.
#include "engine/engine.h"

// Capture values inside the search by piece type; a pawn is worth 101 - 5 * ply (see
// engine.h on why each stage has its own piece values).
static const int16_t SearchCaptureValue[7] = {0, 0, 898, 498, 308, 298, 0};
constexpr int16_t SearchPromotionGain = 790;
constexpr int16_t SearchEnPassantValue = 98;

MoveEntry BestLine[MaxPly + 2][MaxPly + 2];
int16_t BestLineEnd[MaxPly + 2];
int16_t SelectiveDepth;

// The node's best line becomes its move followed by the line of the node below it, when
// that node was searched; otherwise the line ends with the move.
static void ExtendBestLine(int ply, const MoveEntry &move, bool childSearched) {
  MoveEntry *line = BestLine[ply];
  line[ply] = move;
  BestLineEnd[ply] = int16_t(ply + 1);
  if (!childSearched) return;
  const int next = ply + 1;
  for (int p = next; p < BestLineEnd[next]; p++) line[p] = BestLine[next][p];
  BestLineEnd[ply] = BestLineEnd[next];
}

// Brings the move that matches `model` to the front of the table and marks it as a
// capture, so that it is examined first.
static void HintFirst(int ply, const MoveEntry &model) {
  MoveEntry *moves = MoveTable[ply];
  for (int i = 1; i <= MoveCount[ply]; i++) {
    if (!SameSquares(moves[i], model)) continue;
    const MoveEntry first = moves[1];
    moves[1] = moves[i];
    moves[i] = first;
    moves[1].kind = Capture;
    return;
  }
}

// The search and the root bonuses share this term.
int LoneKingCentralisation(int kf, int kr, int df, int dr) {
  if (kf <= 4 && kr <= 4) return 20 * df + 20 * dr;
  if (kf >= 5 && kr <= 4) return -20 * df + 20 * dr;
  if (kf <= 4) return 20 * df - 20 * dr;
  return -20 * df - 20 * dr;
}

// The terms a move adds before it is made: capture, promotion, en passant, pawn
// structure and the lone king's centralisation.
static int TermsBeforeMove(int16_t ply, int f, int r, int tf, int tr, PieceCode moving, PieceCode captured) {
  int score = 0;
  if (captured != 0) {
    const int type = PieceType(captured);
    const int value = type == Pawn ? 101 - 5 * ply : SearchCaptureValue[type];
    score += (captured < 0 ? value : -value) + TradeBonus;
  }
  if (moving == Pawn && tr == 8) score += SearchPromotionGain;
  if (moving == -Pawn && tr == 1) score -= SearchPromotionGain;
  if (PieceType(moving) == Pawn && tf != f) {
    if (captured == 0) {  // en passant: the pawn beside the from-square goes
      board(tf, r) = 0;
      score += (moving > 0 ? SearchEnPassantValue : -SearchEnPassantValue) + TradeBonus;
    }
    // Capturing beside an own pawn doubles them; leaving one behind breaks a pair up.
    const int sign = moving > 0 ? 1 : -1;
    if (board(tf, r) == moving) score -= 30 * sign;
    if (board(f, r + 1) == moving) score += 30 * sign;
    if (board(f, r - 1) == moving) score += 30 * sign;
  }
  if (moving == King && WhiteMaterial == 0) score += LoneKingCentralisation(f, r, tf - f, tr - r);
  if (moving == -King && BlackMaterial == 0) score -= LoneKingCentralisation(f, r, tf - f, tr - r);
  return score;
}

int16_t SearchNode(Side side, int16_t ply, int16_t depthAdjust, int16_t forcingCount) {
  const bool white = side != 0;
  const Side other = white ? Black : White;
  const int next = ply + 1;
  BestLineEnd[ply] = ply;
  if (next > SelectiveDepth) SelectiveDepth = int16_t(next);  // the horizon looks one ply further
  if (ply == 2)
    PlyBest[2] = NoScoreYetFor(white);
  else
    PlyBest[ply] = PlyBest[ply - 2];
  // A single legal move costs nothing to search one ply deeper.
  if (MoveCount[ply] < 2 && IterationDepth + depthAdjust + 2 < 28) depthAdjust++;
  if (ply == 2 && IterationDepth > 2) HintFirst(ply, ReplyTable[RootMoveIndex]);
  if (ply == 3 && RootMoveIndex > 1) HintFirst(ply, KillerMove);
  int16_t best = NoScoreYetFor(white);
  bool cutOff = false;
  MoveEntry *moves = MoveTable[ply];
  const int count = MoveCount[ply];  // deeper plies never touch this table

  for (int8_t pass = Capture; pass <= Quiet && !cutOff && !StopSearch; pass++) {
    for (int i = 1; i <= count; i++) {
      if (moves[i].kind != pass) continue;
      const int16_t saved = RunningScore;
      const int f = moves[i].fromFile, r = moves[i].fromRank, tf = moves[i].toFile, tr = moves[i].toRank;
      const PieceCode captured = board(tf, tr);
      const PieceCode moving = board(f, r);
      const bool enPassant = PieceType(moving) == Pawn && tf != f && captured == 0;
      int score = RunningScore + TermsBeforeMove(ply, f, r, tf, tr, moving, captured);

      board(f, r) = 0;
      board(tf, tr) = moving;
      int castlingSide = 0;  // +1 king side, -1 queen side
      if (moving == King || moving == -King) {
        castlingSide = CastlingDirection(moving > 0 ? whiteKing.file : blackKing.file, tf);
        if (castlingSide != 0) {
          MoveCastlingRook(moving, castlingSide);
          score += moving > 0 ? 20 : -20;
        }
        if (moving > 0)
          whiteKing = {int8_t(tf), int8_t(tr)};
        else
          blackKing = {int8_t(tf), int8_t(tr)};
      }
      EpFile[next] = NoEpFile;
      if ((moving == Pawn && tr - r == 2) || (moving == -Pawn && r - tr == 2)) EpFile[next] = uint8_t(f);
      if (moving == Pawn && tr == 8) board(tf, tr) = Queen;
      if (moving == -Pawn && tr == 1) board(tf, tr) = -Queen;
      RunningScore = int16_t(score);

      GenerateMoves(other, next);
      const int16_t replies = MoveCount[next];
      if (replies < 7 || moves[i].kind < Quiet || ply == 2) forcingCount++;
      // Quiet lines are searched one ply less, down to ReductionLimit.
      if (forcingCount - 1 <= ply / 2 && depthAdjust < 1 && depthAdjust > ReductionLimit) depthAdjust--;
      if (ply == 2 || ply == 4) {
        const int mobility = white ? count / ply - replies / ply : replies / ply - count / ply;
        RunningScore = int16_t(RunningScore + mobility);
      }
      if (replies == StalemateStatus) RunningScore = 0;
      if (replies == MateStatus) RunningScore = MateScore(white, ply);

      int16_t value;
      const bool searchedBelow = ply < IterationDepth + depthAdjust && replies >= 1 && ply <= 26;
      if (searchedBelow)
        value = SearchNode(other, int16_t(next), depthAdjust, forcingCount);
      else if (replies >= 1)
        value = LeafScore(other, int16_t(next));
      else
        value = RunningScore;

      board(f, r) = moving;  // a promoted pawn returns as a pawn
      board(tf, tr) = captured;
      if (enPassant) board(tf, r) = moving > 0 ? -Pawn : Pawn;
      if (moving == King) whiteKing = {int8_t(f), int8_t(r)};
      if (moving == -King) blackKing = {int8_t(f), int8_t(r)};
      if (castlingSide != 0) ReturnCastlingRook(moving, castlingSide);

      const bool better = white ? value > best : value < best;
      if (better) {
        if (ply == 2) ReplyTable[RootMoveIndex] = moves[i];
        ExtendBestLine(ply, moves[i], searchedBelow);
        best = value;
      }
      if (white) {
        cutOff = best >= PlyBest[ply - 1] || best > MateThreshold;
        if (best > PlyBest[ply]) PlyBest[ply] = best;
      } else {
        cutOff = best <= PlyBest[ply - 1] || best < -MateThreshold;
        if (best < PlyBest[ply]) PlyBest[ply] = best;
      }
      RunningScore = saved;
      if (cutOff || StopSearch) break;
    }
  }
  return best;
}
