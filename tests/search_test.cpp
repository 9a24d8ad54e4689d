// The alpha-beta search below the root: mate scores by ply and the stop once a mate is
// found, the pawn's capture value by ply, the reply and killer hints, and the position
// left exactly as it was after lines with en passant, promotion and castling.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/engine.h"
#include "platform/headless/headless.h"
#include "tests/chess_helpers.h"

namespace {

long Nodes() { return 100L * NodeHundreds + NodeUnits; }

MoveEntry Move(const char *text) { return MoveFromText(text); }

int IndexOf(int ply, const char *text) { return IndexInTable(ply, text); }

class Search : public ::testing::Test {
 protected:
  void SetUp() override {
    HeadlessReset();
    StopSearch = false;
  }
  // Loads the position as the node at `ply` of an iteration of the given depth, with
  // open bounds above it, and generates its moves.
  void Prepare(const char *fen, int ply, int depth, int rootIndex = 1) {
    char reason[128];
    ASSERT_TRUE(LoadFen(fen, reason, sizeof reason)) << fen << ": " << reason;
    side = sideToMove;
    SurveyRootPosition();
    IterationDepth = int16_t(depth);
    RootMoveIndex = int16_t(rootIndex);
    ReplyTable[rootIndex] = MoveEntry{};
    KillerMove = MoveEntry{};
    ReductionLimit = 0;
    EpFile[ply] = EpFile[1];
    PlyBest[ply - 1] = side ? 30000 : -30000;  // the parent has found nothing yet
    if (ply > 2) PlyBest[ply - 2] = side ? -30000 : 30000;
    GenerateMoves(side, ply);
    ASSERT_GE(MoveCount[ply], 1);
    RunningScore = 0;
    memcpy(boardBefore, BoardCells, sizeof boardBefore);
    whiteBefore = whiteKing;
    blackBefore = blackKing;
    NodeUnits = NodeHundreds = 0;
  }
  int16_t Run(int ply) { return SearchNode(side, int16_t(ply), 0, 1); }
  void ExpectPositionRestored() {
    EXPECT_EQ(0, memcmp(boardBefore, BoardCells, sizeof boardBefore));
    EXPECT_EQ(whiteBefore.file, whiteKing.file);
    EXPECT_EQ(whiteBefore.rank, whiteKing.rank);
    EXPECT_EQ(blackBefore.file, blackKing.file);
    EXPECT_EQ(blackBefore.rank, blackKing.rank);
    EXPECT_EQ(0, RunningScore);
  }
  Side side = White;
  PieceCode boardBefore[64];
  Square whiteBefore, blackBefore;
};

// Rxe8 mates; it is the only capture, so it is searched first.
const char *const BackRankMate = "4r1k1/5ppp/8/8/8/8/5PPP/4R1K1 w - - 0 40";

TEST_F(Search, MateScoresByPlyAndNothingSearchedAfterIt) {
  struct MateCase {
    int ply, expected;
  };
  for (const MateCase c : {MateCase{3, 9998}, MateCase{5, 9996}, MateCase{2, 9999}}) {
    SCOPED_TRACE("ply " + std::to_string(c.ply));
    Prepare(BackRankMate, c.ply, 6);
    EXPECT_EQ(c.expected, Run(c.ply));
    EXPECT_EQ(1, Nodes());  // only the replies to the mating move were generated
    ExpectPositionRestored();
  }
  Prepare("4r1k1/5ppp/8/8/8/8/5PPP/4R1K1 b - - 0 40", 4, 6);
  EXPECT_EQ(-9997, Run(4));
  EXPECT_EQ(1, Nodes());
}

TEST_F(Search, PawnCaptureIsWorthLessFartherFromTheRoot) {
  struct CaptureCase {
    const char *fen;
    int ply, expected;
  };
  // White: exd5; Black: dxe4. Every other move is worth 0 here.
  const CaptureCase cases[] = {
      {"4k3/8/8/3p4/4P3/8/8/4K3 w - - 0 40", 3, 86},
      {"4k3/8/8/3p4/4P3/8/8/4K3 w - - 0 40", 6, 71},
      {"4k3/8/8/3p4/4P3/8/8/4K3 w - - 0 40", 10, 51},
      // 91, and the mobility of ply 2: 7 moves div 2 - 5 replies div 2 = 1.
      {"4k3/8/8/3p4/4P3/8/8/4K3 w - - 0 40", 2, 92},
      {"4k3/8/8/3p4/4P3/8/8/4K3 b - - 0 40", 3, -86},
      {"4k3/8/8/3p4/4P3/8/8/4K3 b - - 0 40", 10, -51},
  };
  for (const CaptureCase &c : cases) {
    SCOPED_TRACE(std::string(c.fen) + " ply " + std::to_string(c.ply));
    Prepare(c.fen, c.ply, 1);
    EXPECT_EQ(c.expected, Run(c.ply));
    ExpectPositionRestored();
  }
}

TEST_F(Search, ALoneKingIsDrawnToTheCentre) {
  // Ke1-d2 is two steps towards the centre (+40); no other term applies at ply 3.
  Prepare("4k3/7p/8/8/8/8/8/4K3 w - - 0 40", 3, 1);
  EXPECT_EQ(40, Run(3));
  // Black's Ke8-d7 likewise, with Black's sign.
  Prepare("4k3/8/8/8/8/8/7P/4K3 b - - 0 40", 3, 1);
  EXPECT_EQ(-40, Run(3));
  // With a piece of its own the king gets nothing for it.
  Prepare("4k3/7p/8/8/8/8/7N/4K3 w - - 0 40", 3, 1);
  EXPECT_EQ(0, Run(3));
}

TEST_F(Search, PositionRestoredAfterEnPassantPromotionAndCastling) {
  struct RestoreCase {
    const char *fen;
    const char *mustExist;  // a move of the node that shows the case is exercised
  };
  const RestoreCase cases[] = {
      {"4k3/1P6/8/8/3pP3/8/6p1/4K2R b K e3 0 40", "d4e3"},        // en passant, promotions
      {"4k3/1P6/8/8/3pP3/8/6p1/4K2R b K e3 0 40", "g2h1"},        // promotion with capture
      {"r3k2r/1P6/8/3pP3/8/8/6p1/R3K2R w KQkq d6 0 40", "e5d6"},  // en passant, castling
      {"r3k2r/1P6/8/3pP3/8/8/6p1/R3K2R w KQkq d6 0 40", "e1c1"},
      {"r3k2r/pppq1ppp/2n2n2/3pp3/3PP3/2N2N2/PPPQ1PPP/R3K2R w KQkq - 0 8", "e1g1"},
  };
  for (const RestoreCase &c : cases) {
    SCOPED_TRACE(std::string(c.fen) + " " + c.mustExist);
    Prepare(c.fen, 2, 4);
    ASSERT_NE(0, IndexOf(2, c.mustExist));
    Run(2);
    ExpectPositionRestored();
  }
}

TEST_F(Search, HintedMovesAreSearchedFirst) {
  const char *afterE4 = "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1";
  // The reply hint at ply 2 from iteration 3 on.
  Prepare(afterE4, 2, 3);
  const int at = IndexOf(2, "e7e5");
  ASSERT_GT(at, 1);
  const MoveEntry first = MoveTable[2][1];
  ReplyTable[1] = Move("e7e5");
  Run(2);
  EXPECT_EQ(1, IndexOf(2, "e7e5"));
  EXPECT_EQ(Capture, MoveTable[2][1].kind);
  EXPECT_EQ(first.toRank, MoveTable[2][at].toRank);
  EXPECT_EQ(first.fromFile, MoveTable[2][at].fromFile);

  // Not in iteration 2.
  Prepare(afterE4, 2, 2);
  ReplyTable[1] = Move("e7e5");
  Run(2);
  EXPECT_EQ(at, IndexOf(2, "e7e5"));

  // A hinted move that is already first stays first and becomes a capture.
  Prepare(afterE4, 2, 3);
  ReplyTable[1] = MoveTable[2][1];
  const MoveEntry alreadyFirst = MoveTable[2][1];
  Run(2);
  EXPECT_EQ(alreadyFirst.toRank, MoveTable[2][1].toRank);
  EXPECT_EQ(alreadyFirst.fromFile, MoveTable[2][1].fromFile);
  EXPECT_EQ(Capture, MoveTable[2][1].kind);

  // The killer hint at ply 3, only while a root move other than the first is valued.
  const char *afterE4E5 = "rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR w KQkq e6 0 2";
  Prepare(afterE4E5, 3, 3, 2);
  const int killerAt = IndexOf(3, "g1f3");
  KillerMove = Move("g1f3");
  Run(3);
  EXPECT_EQ(1, IndexOf(3, "g1f3"));
  Prepare(afterE4E5, 3, 3, 1);
  KillerMove = Move("g1f3");
  Run(3);
  EXPECT_EQ(killerAt, IndexOf(3, "g1f3"));
}

}  // namespace
