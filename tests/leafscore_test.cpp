// Scoring at the horizon: the capture values and the take-back deduction, promotion,
// en passant, mate and stalemate after a capture, the quiet-move stand, the cut-off
// against the parent's bound, and the position left as it was found.
#include <gtest/gtest.h>

#include <cstring>

#include "engine/engine.h"
#include "game/game.h"
#include "platform/headless/headless.h"

namespace {

long Nodes() { return 100L * NodeHundreds + NodeUnits; }

struct LeafCase {
  const char *what;
  const char *fen;  // the side to move is the side whose moves are scored
  int ply;
  bool capturesOnly;  // drop the quiet entries, so that no quiet move stands
  int runningScore;
  int expected;
};

const LeafCase Cases[] = {
    {"queen takes a defended queen: 896 - 895", "8/8/4k3/3q4/3Q4/8/8/4K3 w - - 0 40", 3, true, 0, 1},
    {"pawn takes a defended knight: 296 - 95", "4k3/8/2p5/3n4/4P3/8/8/4K3 w - - 0 40", 3, true, 0, 201},
    {"knight takes a defended pawn: 96 - 295", "4k3/8/2p5/3p4/8/4N3/8/4K3 w - - 0 40", 3, true, 0, -199},
    {"promotion on a square the rook takes: 720 - 800", "r6k/4P3/8/8/8/8/8/4K3 w - - 0 40", 3, true, 0, -80},
    {"en passant, not retaken: 96", "4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 40", 3, true, 0, 96},
    {"black promotion that the rook takes: -720 + 800", "4k3/8/8/8/8/8/4p3/R6K b - - 0 40", 4, true, 0, 80},
    {"black en passant: -96", "4k3/8/8/8/3pP3/8/8/7K b - e3 0 40", 4, true, 0, -96},
    {"white captures and mates at ply 3", "4r1k1/5ppp/8/8/8/8/5PPP/4R1K1 w - - 0 40", 3, false, 0, 9998},
    {"black captures and mates at ply 4", "4r1k1/5ppp/8/8/8/8/5PPP/4R1K1 b - - 0 40", 4, false, 0, -9997},
    // Kxb6 is worth RunningScore + 296; axb6 stalemates and is worth 0 whatever the material.
    {"a capture that stalemates is worth 0", "k7/2K5/1n6/P7/8/8/8/8 w - - 0 40", 3, false, -5000, 0},
    {"the only legal move is a losing capture: no standing pat", "7k/5KPp/4n3/8/8/8/8/6R1 b - - 0 40", 2, false, 0,
     199},
    {"only quiet moves: RunningScore", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", 3, false, 37, 37},
};

void DropQuietMoves(int ply) {
  int kept = 0;
  for (int i = 1; i <= MoveCount[ply]; i++)
    if (MoveTable[ply][i].kind != Quiet) MoveTable[ply][++kept] = MoveTable[ply][i];
  MoveCount[ply] = int16_t(kept);
}

class Leaf : public ::testing::Test {
 protected:
  void SetUp() override { HeadlessReset(); }
  // Loads the position as the node at `ply`, bounds open, and generates its moves.
  void Prepare(const char *fen, int ply, int runningScore, bool capturesOnly = false) {
    char reason[128];
    ASSERT_TRUE(LoadFen(fen, reason, sizeof reason)) << fen << ": " << reason;
    side = sideToMove;
    EpFile[ply] = EpFile[1];
    PlyBest[ply - 1] = side ? 30000 : -30000;
    GenerateMoves(side, ply);
    if (capturesOnly) DropQuietMoves(ply);
    ASSERT_GE(MoveCount[ply], 1);
    RunningScore = int16_t(runningScore);
    memcpy(boardBefore, BoardCells, sizeof boardBefore);
    whiteBefore = whiteKing;
    blackBefore = blackKing;
    NodeUnits = NodeHundreds = 0;
  }
  void ExpectPositionRestored(int runningScore) {
    EXPECT_EQ(0, memcmp(boardBefore, BoardCells, sizeof boardBefore));
    EXPECT_EQ(whiteBefore.file, whiteKing.file);
    EXPECT_EQ(whiteBefore.rank, whiteKing.rank);
    EXPECT_EQ(blackBefore.file, blackKing.file);
    EXPECT_EQ(blackBefore.rank, blackKing.rank);
    EXPECT_EQ(runningScore, RunningScore);
  }
  Side side = White;
  PieceCode boardBefore[64];
  Square whiteBefore, blackBefore;
};

TEST_F(Leaf, WorkedValues) {
  for (const LeafCase &c : Cases) {
    SCOPED_TRACE(c.what);
    Prepare(c.fen, c.ply, c.runningScore, c.capturesOnly);
    EXPECT_EQ(c.expected, LeafScore(side, int16_t(c.ply)));
    ExpectPositionRestored(c.runningScore);
  }
}

TEST_F(Leaf, OnlyQuietMovesCountNoNode) {
  Prepare("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", 3, 12);
  EXPECT_EQ(12, LeafScore(White, 3));
  EXPECT_EQ(0, Nodes());
}

// Two captures for White (e4xf5 first, then e4xd5); a quiet move stands at RunningScore.
TEST_F(Leaf, CutOffAgainstTheParentsBound) {
  const char *twoCaptures = "4k3/8/8/3p1p2/4P3/8/8/4K3 w - - 0 40";
  Prepare(twoCaptures, 3, 50);
  PlyBest[2] = 50;  // the stand already reaches the bound: one capture, then stop
  LeafScore(White, 3);
  EXPECT_EQ(1, Nodes());
  ExpectPositionRestored(50);

  Prepare(twoCaptures, 3, 50);
  PlyBest[2] = 30000;
  LeafScore(White, 3);
  EXPECT_EQ(2, Nodes());

  // For Black the bound cuts when it is at or above best.
  Prepare("4k3/8/8/4p3/3P1P2/8/8/4K3 b - - 0 40", 4, -50);
  PlyBest[3] = -50;
  LeafScore(Black, 4);
  EXPECT_EQ(1, Nodes());
}

}  // namespace
