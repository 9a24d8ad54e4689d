// Scoring at the search horizon: the side either stays with RunningScore (when it has
// a quiet move) or takes the best of its captures and promotions, each judged by one
// look at the opponent's replies. A capturer that can be taken back on its square loses
// one point less than it took, so an even exchange scores one point for its starter.
#include "engine/engine.h"

// Capture value and the deduction when the capturer can be taken back, by piece type.
static const int16_t LeafCaptureValue[7] = {0, 0, 896, 496, 306, 296, 96};
static const int16_t LeafRetakeDeduction[7] = {0, 0, 895, 495, 305, 295, 95};
constexpr int16_t LeafPromotionGain = 720;
constexpr int16_t LeafPromotedRetake = 800;

// Plays one capture or promotion, probes the replies and returns the value of the
// move. The score is worked out in a local, so RunningScore is never changed; the
// board and the king squares are taken back before returning.
static int16_t ValueOfForcingMove(Side side, int16_t ply, const MoveEntry &entry) {
  const int f = entry.fromFile, r = entry.fromRank, tf = entry.toFile, tr = entry.toRank;
  const PieceCode moving = board(f, r);
  const PieceCode captured = board(tf, tr);
  int score = RunningScore;
  if (captured < 0) score += LeafCaptureValue[PieceType(captured)];
  if (captured > 0) score -= LeafCaptureValue[PieceType(captured)];
  const bool whitePromotes = moving == Pawn && tr == 8;
  const bool blackPromotes = moving == -Pawn && tr == 1;
  if (whitePromotes) score += LeafPromotionGain;
  if (blackPromotes) score -= LeafPromotionGain;
  // A pawn changing file onto an empty square captures en passant.
  const bool enPassant = PieceType(moving) == Pawn && tf != f && captured == 0;
  if (enPassant) {
    board(tf, r) = 0;
    score += moving > 0 ? LeafCaptureValue[Pawn] : -LeafCaptureValue[Pawn];
  }
  board(f, r) = 0;
  board(tf, tr) = moving;
  if (moving == King) whiteKing = {int8_t(tf), int8_t(tr)};
  if (moving == -King) blackKing = {int8_t(tf), int8_t(tr)};
  EpFile[ply + 1] = NoEpFile;
  if (whitePromotes) board(tf, tr) = Queen;
  if (blackPromotes) board(tf, tr) = -Queen;

  // The replies are probed, not listed: whether one lands on the square, else whether
  // there is one at all. The probe counts as the generation of the replies.
  const int16_t replies = ProbeReplies(side ? Black : White, ply + 1, tf, tr);
  if (replies == ProbeLandsOn) {
    if (whitePromotes)
      score -= LeafPromotedRetake;
    else if (blackPromotes)
      score += LeafPromotedRetake;
    else if (moving > 0)
      score -= LeafRetakeDeduction[moving];
    else
      score += LeafRetakeDeduction[-moving];
  }
  if (replies == StalemateStatus) score = 0;
  if (replies == MateStatus) score = MateScore(side != 0, ply);

  board(f, r) = moving;
  board(tf, tr) = captured;
  if (enPassant) board(tf, r) = moving > 0 ? -Pawn : Pawn;
  if (moving == King) whiteKing = {int8_t(f), int8_t(r)};
  if (moving == -King) blackKing = {int8_t(f), int8_t(r)};
  return int16_t(score);
}

int16_t LeafScore(Side side, int16_t ply) {
  const bool white = side != 0;
  int16_t best = NoScoreYetFor(white);
  const MoveEntry *moves = MoveTable[ply];
  const int count = MoveCount[ply];
  for (int i = 1; i <= count; i++)
    if (moves[i].kind == Quiet) {
      best = RunningScore;  // the side may decline every capture
      break;
    }
  const int16_t parentBest = PlyBest[ply - 1];
  for (int i = 1; i <= count; i++) {
    if (moves[i].kind >= Quiet) continue;
    const int16_t value = ValueOfForcingMove(side, ply, moves[i]);
    bool cutOff;
    if (white) {
      if (value > best) best = value;
      cutOff = parentBest <= best;
    } else {
      if (value < best) best = value;
      cutOff = parentBest >= best;
    }
    if (cutOff || StopSearch) break;
  }
  return best;
}
