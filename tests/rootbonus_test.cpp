// The root terms of single candidate moves, worked out by hand from the term tables,
// and the exact take-back of every kind of move.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/engine.h"
#include "platform/headless/headless.h"
#include "tests/chess_helpers.h"

namespace {

// Finds `move` ("e2e4") in the ply-1 table; 0 when it is not there.
int RootIndexOf(const char *move) { return IndexInTable(1, move); }

class RootBonus : public ::testing::Test {
 protected:
  void SetUp() override { HeadlessReset(); }
  // Loads the position and prepares the root as a search does: the survey, the
  // opening flag and the root moves of the side to move.
  void Prepare(const char *fen, const char *move) {
    char reason[128];
    ASSERT_TRUE(LoadFen(fen, reason, sizeof reason)) << fen << ": " << reason;
    SurveyRootPosition();
    OpeningPhase = plyCount < 27;
    GenerateMoves(sideToMove, 1);
    RootMoveIndex = int16_t(RootIndexOf(move));
    ASSERT_NE(0, RootMoveIndex) << move << " is not a legal move of " << fen;
    memcpy(boardBefore, BoardCells, sizeof boardBefore);
    whiteBefore = whiteKing;
    blackBefore = blackKing;
  }
  // The change ApplyRootMove makes to RunningScore.
  int Bonus() {
    RunningScore = 0;
    ApplyRootMove();
    return RunningScore;
  }
  void ExpectTakenBack() {
    TakeBackRootMove();
    EXPECT_EQ(0, memcmp(boardBefore, BoardCells, sizeof boardBefore));
    EXPECT_EQ(whiteBefore.file, whiteKing.file);
    EXPECT_EQ(whiteBefore.rank, whiteKing.rank);
    EXPECT_EQ(blackBefore.file, blackKing.file);
    EXPECT_EQ(blackBefore.rank, blackKing.rank);
  }
  PieceCode boardBefore[64];
  Square whiteBefore, blackBefore;
};

struct BonusCase {
  const char *what;
  const char *fen;
  const char *move;
  int expected;
};

const char *const Start = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";

const BonusCase Cases[] = {
    {"Ng1-f3: centre +3, knight -4, c/f-file +15, towards the king +3 +3", Start, "g1f3", 20},
    {"Ng1-h3: centre +1, edge -8, knight -4, farther in file -3, closer in rank +3", Start, "g1h3", -11},
    {"e2-e4: d/e-pawn +20", Start, "e2e4", 20},
    {"e2-e3 in front of the c1 bishop", Start, "e2e3", 0},
    {"d2-d3 in front of the f1 bishop", Start, "d2d3", 0},
    {"a2-a4: wing pawn double step -16", Start, "a2a4", -16},
    {"e1-g1: -21 +30 -20 -25 +70", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQK2R w KQkq - 0 1", "e1g1", 34},
    {"e1-c1: +30 -20 -25 +70", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/R3KBNR w KQkq - 0 1", "e1c1", 55},
    {"e1-g1 without a g-pawn: -100 more", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPP1P/RNBQK2R w KQkq - 0 1", "e1g1", -66},
    {"Black e8-g8", "rnbqk2r/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR b KQkq - 0 1", "e8g8", -34},
    {"Black e7-e5", "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1", "e7e5", -20},
    {"Black Ng8-f6: centre -3, knight +4, c/f-file -15, towards the king -2 -2",
     "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1", "g8f6", -18},
    // Centre -2, rank 8 to 5 +20 (the same sign as White's), farther in file +2, closer in rank -2.
    {"Black Bf8-c5: a bishop from rank 8 to rank 5 is a penalty",
     "rnbqkbnr/pppp1ppp/8/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R b KQkq - 1 2", "f8c5", 18},
    {"promotion on an empty square: +800, passed +29", "8/4P3/8/8/8/8/k7/4K3 w - - 0 40", "e7e8", 829},
    // TradeBonus = 100 div 25 - 500 div 25 = -16.
    {"promotion taking a rook: 829 + 500 + TradeBonus", "3r4/4P3/8/8/8/8/k7/4K3 w - - 0 40", "e7d8", 1313},
    // Pawn 107 + TradeBonus 4, the doubled pair broken up +35, passed on rank 5 +20.
    {"pawn capture leaving a doubled pair", "4k3/8/8/3p4/4P3/4P3/8/4K3 w - - 0 40", "e4d5", 166},
    // 100 + TradeBonus 0, passed on rank 6 +23.
    {"en passant", "4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 40", "e5d6", 123},
    // Both sides bare: the hunt towards the other king gives 0 (farther in file, closer in
    // rank), the lone king's step towards the centre +40; the king-step table is skipped.
    {"bare kings", "4k3/8/8/8/8/8/8/4K3 w - - 0 40", "e1d2", 40},
    {"king step with little own material: 1 -> 2 in rank", "3qk3/8/8/8/8/8/3P4/4K3 w - - 0 40", "e1e2", 5},
    {"the same for Black, signs reversed", "4k3/3p4/8/8/8/8/8/3QK3 b - - 0 40", "e8e7", -5},
};

TEST_F(RootBonus, WorkedValues) {
  for (const BonusCase &c : Cases) {
    SCOPED_TRACE(std::string(c.what) + " (" + c.move + ")");
    Prepare(c.fen, c.move);
    EXPECT_EQ(c.expected, Bonus());
    ExpectTakenBack();
  }
}

TEST_F(RootBonus, RepeatedMoverPenalty) {
  Prepare(Start, "g1f3");
  RecentMovers[1] = Knight;
  RecentMovers[4] = Knight;
  RecentMovers[2] = -Knight;  // the opponent's knight does not count
  EXPECT_EQ(20 - 20, Bonus());
  ExpectTakenBack();
}

TEST_F(RootBonus, MoveIsMadeAndTakenBack) {
  struct Made {
    const char *fen, *move;
    const char *square;  // a square changed by the move
    PieceCode code;      // what stands there after ApplyRootMove
    int epFile;          // EpFile[2] after ApplyRootMove
  };
  const Made cases[] = {
      {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQK2R w KQkq - 0 1", "e1g1", "f1", Rook, NoEpFile},
      {"r3kbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR b KQkq - 0 1", "e8c8", "d8", -Rook, NoEpFile},
      {"4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 40", "e5d6", "d5", 0, NoEpFile},
      {"4k3/8/8/8/3pP3/8/8/4K3 b - e3 0 40", "d4e3", "e4", 0, NoEpFile},
      {"3r4/4P3/8/8/8/8/k7/4K3 w - - 0 40", "e7d8", "d8", Queen, NoEpFile},
      {"4k3/8/8/8/8/8/p7/1R2K3 b - - 0 40", "a2b1", "b1", -Queen, NoEpFile},
      {Start, "e2e4", "e4", Pawn, 5},
  };
  for (const Made &c : cases) {
    SCOPED_TRACE(c.move);
    Prepare(c.fen, c.move);
    Bonus();
    EXPECT_EQ(c.code, board(c.square[0] - 'a' + 1, c.square[1] - '0'));
    EXPECT_EQ(c.epFile, EpFile[2]);
    ExpectTakenBack();
  }
}

}  // namespace
