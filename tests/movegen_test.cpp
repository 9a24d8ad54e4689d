// The legal move generator: the fixed order of a table, castling, en passant,
// promotion, mate and stalemate, the 250-entry cap, and a comparison with a plain
// make/test/unmake generator over many positions of random games.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/engine.h"
#include "game/game.h"
#include "platform/headless/headless.h"
#include "tests/reference_movegen.h"

namespace {

void Load(const char *fen) {
  char reason[128];
  ASSERT_TRUE(LoadFen(fen, reason, sizeof reason)) << fen << ": " << reason;
}

std::string MoveName(const MoveEntry &m) {
  char text[5];
  CoordinateMove(m.fromFile, m.fromRank, m.toFile, m.toRank, text);
  return text;
}

// The table of `ply` as "a2a3 a2a4 ...".
std::string TableText(int ply) {
  std::string text;
  for (int i = 1; i <= MoveCount[ply]; i++) {
    if (i > 1) text += ' ';
    text += MoveName(MoveTable[ply][i]);
  }
  return text;
}

// Index of the move in the table of `ply`, 0 when it is not there.
int Find(int ply, const char *move) {
  for (int i = 1; i <= MoveCount[ply]; i++)
    if (MoveName(MoveTable[ply][i]) == move) return i;
  return 0;
}

class MoveGen : public ::testing::Test {
 protected:
  void SetUp() override {
    HeadlessReset();
    StartNewGame();
  }
};

}  // namespace

TEST_F(MoveGen, StartPositionOrderForBothSides) {
  GenerateMoves(White, 1);
  EXPECT_EQ(
      "a2a3 a2a4 b2b3 b2b4 c2c3 c2c4 d2d3 d2d4 e2e3 e2e4 f2f3 f2f4 g2g3 g2g4 h2h3 h2h4 "
      "b1c3 b1a3 g1h3 g1f3",
      TableText(1));
  GenerateMoves(Black, 2);
  EXPECT_EQ(
      "a7a6 a7a5 b7b6 b7b5 c7c6 c7c5 d7d6 d7d5 e7e6 e7e5 f7f6 f7f5 g7g6 g7g5 h7h6 h7h5 "
      "b8c6 b8a6 g8h6 g8f6",
      TableText(2));
  EXPECT_EQ(20, MoveCount[1]) << "another ply's table is left alone";
  for (int i = 1; i <= 20; i++) EXPECT_EQ(Quiet, MoveTable[2][i].kind);
}

// Scan order (White from rank 8 down, files a to h), rays nearest first with the
// capture last, rook lines before bishop lines, knight and king candidate order.
TEST_F(MoveGen, PieceCandidateOrder) {
  Load("4k3/8/8/2p5/8/2Q3N1/8/K7 w - - 0 1");
  GenerateMoves(White, 1);
  EXPECT_EQ(
      "c3c4 c3c5 c3c2 c3c1 c3d3 c3e3 c3f3 c3b3 c3a3 c3d4 c3e5 c3f6 c3g7 c3h8 c3d2 c3e1 "
      "c3b4 c3a5 c3b2 "
      "g3h5 g3h1 g3f5 g3f1 g3e4 g3e2 "
      "a1b2 a1b1 a1a2",
      TableText(1));
  EXPECT_EQ(Capture, MoveTable[1][2].kind);  // c3c5
  EXPECT_EQ(Quiet, MoveTable[1][1].kind);
  Load("k7/8/2q3n1/8/2P5/8/8/4K3 b - - 0 1");
  GenerateMoves(Black, 1);
  EXPECT_EQ(
      "c6c7 c6c8 c6c5 c6c4 c6d6 c6e6 c6f6 c6b6 c6a6 c6d7 c6e8 c6d5 c6e4 c6f3 c6g2 c6h1 "
      "c6b7 c6b5 c6a4 "
      "g6h8 g6h4 g6f8 g6f4 g6e7 g6e5 "
      "a8b7 a8b8 a8a7",
      TableText(1));
}

TEST_F(MoveGen, PawnCandidateOrderAndPromotionKind) {
  // Captures to the h-side, then the a-side, then the advance and the double step.
  Load("4k3/8/8/8/8/1b1b4/2P5/4K3 w - - 0 1");
  GenerateMoves(White, 1);
  EXPECT_EQ(1, Find(1, "c2d3"));
  EXPECT_EQ(2, Find(1, "c2b3"));
  EXPECT_EQ(3, Find(1, "c2c3"));
  EXPECT_EQ(4, Find(1, "c2c4"));
  // A pawn reaching the last rank is a Promotion, capturing or not.
  Load("1r2k3/P7/8/8/8/8/7p/4K1N1 w - - 0 1");
  GenerateMoves(White, 1);
  EXPECT_EQ("a7b8 a7a8", TableText(1).substr(0, 9));
  EXPECT_EQ(Promotion, MoveTable[1][1].kind);
  EXPECT_EQ(Promotion, MoveTable[1][2].kind);
  EXPECT_EQ(Pawn, board(1, 7)) << "the trial queen is taken back";
  EXPECT_EQ(-Rook, board(2, 8));
  Load("4k3/8/8/8/8/8/7p/4K1N1 b - - 0 1");
  GenerateMoves(Black, 1);
  ASSERT_NE(0, Find(1, "h2g1"));
  ASSERT_NE(0, Find(1, "h2h1"));
  EXPECT_EQ(Promotion, MoveTable[1][Find(1, "h2g1")].kind);
  EXPECT_EQ(Promotion, MoveTable[1][Find(1, "h2h1")].kind);
}

// Every condition of castling, for both sides. The first FEN of each side has every
// condition met; the others each break one.
TEST_F(MoveGen, CastlingConditions) {
  struct Case {
    const char *fen;
    const char *move;
    bool generated;
    const char *why;
  } cases[] = {
      {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", "e1g1", true, "all conditions hold"},
      {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", "e1c1", true, "all conditions hold"},
      {"4kr2/8/8/8/8/8/8/4K2R w K - 0 1", "e1g1", false, "f1 attacked: the step to f1 was not stored"},
      {"k3r3/8/8/8/8/8/8/4K2R w K - 0 1", "e1g1", false, "king in check"},
      {"k5r1/8/8/8/8/8/8/4K2R w K - 0 1", "e1g1", false, "only g1 attacked: refused by the check test"},
      {"k6r/8/8/8/8/8/8/4K2R w K - 0 1", "e1g1", true, "the rook itself attacked"},
      {"4k3/8/8/8/8/8/8/RN2K3 w Q - 0 1", "e1c1", false, "b1 occupied"},
      {"1r2k3/8/8/8/8/8/8/R3K3 w Q - 0 1", "e1c1", true, "b1 attacked: the king never crosses it"},
      {"2r1k3/8/8/8/8/8/8/R3K3 w Q - 0 1", "e1c1", false, "c1 attacked"},
      {"4k3/8/8/8/8/8/8/R3K1NR w KQ - 0 1", "e1g1", false, "g1 occupied"},
      {"r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 0 1", "e8g8", true, "all conditions hold"},
      {"r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 0 1", "e8c8", true, "all conditions hold"},
      {"r3k2r/8/8/8/8/8/8/4KR2 b kq - 0 1", "e8g8", false, "f8 attacked"},
      {"r3k2r/8/8/8/8/8/8/3RK3 b kq - 0 1", "e8c8", false, "d8 attacked"},
      {"r3k2r/8/8/8/8/8/8/1R2K3 b kq - 0 1", "e8c8", true, "b8 attacked"},
      {"rn2k2r/8/8/8/8/8/8/4K3 b kq - 0 1", "e8c8", false, "b8 occupied"},
      {"r3k2r/8/8/8/8/8/8/4KR2 b kq - 0 1", "e8c8", true, "the other side unaffected"},
  };
  for (const Case &c : cases) {
    Load(c.fen);
    GenerateMoves(sideToMove, 1);
    EXPECT_EQ(c.generated, Find(1, c.move) != 0) << c.why << ": " << c.fen;
  }
}

TEST_F(MoveGen, CastlingFollowsTheStepTowardsTheRook) {
  Load("r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1");
  GenerateMoves(White, 1);
  EXPECT_EQ(Find(1, "e1f1") + 1, Find(1, "e1g1"));
  EXPECT_EQ(Find(1, "e1d1") + 1, Find(1, "e1c1"));
  EXPECT_EQ(Quiet, MoveTable[1][Find(1, "e1g1")].kind);
  EXPECT_EQ(3, board(8, 1));
  EXPECT_EQ(0, board(6, 1));
  EXPECT_EQ(5, whiteKing.file);
}

// The flags of the game position and the board both decide: a touched corner, a moved
// king, a missing rook or a king off its square end castling.
TEST_F(MoveGen, CastlingNeedsTheFlagsAndThePieces) {
  struct Case {
    void (*change)();
    const char *why;
  } cases[] = {
      {[] { CastlingFlags.h1Touched = true; }, "h1 touched"},
      {[] { CastlingFlags.whiteKingMoved = true; }, "king moved"},
      {[] { board(8, 1) = Knight; }, "no rook on h1"},
      {[] { board(8, 1) = -Rook; }, "an opponent rook on h1 (it also checks)"},
      {[] {
         board(5, 1) = 0;
         board(4, 1) = King;
         LocateKings();
       },
       "king on d1"},
  };
  for (const Case &c : cases) {
    Load("4k3/8/8/8/8/8/8/4K2R w K - 0 1");
    c.change();
    GenerateMoves(White, 1);
    EXPECT_EQ(0, Find(1, "e1g1")) << c.why;
    EXPECT_EQ(0, Find(1, "d1f1")) << c.why;
  }
  // A rook that later stands on h1 again does not bring the right back.
  Load("4k3/8/8/8/8/8/8/4K2R w - - 0 1");
  GenerateMoves(White, 1);
  EXPECT_EQ(0, Find(1, "e1g1"));
}

TEST_F(MoveGen, EnPassant) {
  // Black has just played d7d5 beside the white pawn on e5.
  Load("4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1");
  ASSERT_EQ(4, EpFile[1]);
  GenerateMoves(White, 1);
  const int ep = Find(1, "e5d6");
  ASSERT_NE(0, ep);
  EXPECT_EQ(Capture, MoveTable[1][ep].kind);
  EXPECT_EQ(ep - 1, Find(1, "e5e6")) << "en passant comes after the advance";
  EXPECT_EQ(-Pawn, board(4, 5)) << "the passed pawn is put back";
  EXPECT_EQ(0, board(4, 6));
  EXPECT_EQ(Pawn, board(5, 5));

  // The file comes from EpFile alone, for the ply being generated.
  EpFile[1] = NoEpFile;
  GenerateMoves(White, 1);
  EXPECT_EQ(0, Find(1, "e5d6"));
  EpFile[3] = 4;
  GenerateMoves(White, 3);
  EXPECT_NE(0, Find(3, "e5d6"));

  // The passed pawn gives check; taking it en passant is the only pawn move that helps.
  Load("8/8/8/3pP3/4K3/8/8/k7 w - d6 0 1");
  GenerateMoves(White, 1);
  EXPECT_NE(0, Find(1, "e5d6"));
  EXPECT_EQ(0, Find(1, "e5e6"));

  // Both pawns leave the rank: the rook on h5 would see the king on a5.
  Load("4k3/8/8/K2pP2r/8/8/8/8 w - d6 0 1");
  GenerateMoves(White, 1);
  EXPECT_EQ(0, Find(1, "e5d6"));
  EXPECT_NE(0, Find(1, "e5e6"));
  EXPECT_EQ(-Pawn, board(4, 5));
  EXPECT_EQ(Pawn, board(5, 5));

  // Black: c2c4 between the pawns on b4 and d4; both may take it.
  Load("4k3/8/8/8/1pPp4/8/8/4K3 b - c3 0 1");
  GenerateMoves(Black, 1);
  EXPECT_NE(0, Find(1, "b4c3"));
  EXPECT_NE(0, Find(1, "d4c3"));
  EXPECT_LT(Find(1, "b4c3"), Find(1, "d4c3")) << "files a to h";
  EXPECT_EQ(Capture, MoveTable[1][Find(1, "d4c3")].kind);
  EXPECT_EQ(Pawn, board(3, 4));
}

TEST_F(MoveGen, MateAndStalemate) {
  struct Case {
    const char *fen;
    int16_t count;
  } cases[] = {
      {"rnb1kbnr/pppp1ppp/8/4p3/6Pq/5P2/PPPPP2P/RNBQKBNR w KQkq - 1 3", MateStatus},
      {"K7/1q6/1k6/8/8/8/8/8 w - - 0 1", MateStatus},
      {"K7/8/1q6/8/8/8/8/7k w - - 0 1", StalemateStatus},
      {"7k/5Q2/6K1/8/8/8/8/8 b - - 0 1", StalemateStatus},
      {"7k/6Q1/6K1/8/8/8/8/8 b - - 0 1", MateStatus},
      {"7k/8/6K1/8/8/8/8/6R1 b - - 0 1", 1},
  };
  for (const Case &c : cases) {
    Load(c.fen);
    GenerateMoves(sideToMove, 4);
    EXPECT_EQ(c.count, MoveCount[4]) << c.fen;
  }
}

// Pinned pieces keep only the moves along the pin; in check only captures of the
// checker, blocks and king moves remain; against two checkers only the king moves.
TEST_F(MoveGen, PinsAndChecks) {
  // The rook on e2 is pinned along the file, the bishop on d2 along the diagonal.
  Load("4k3/4r3/8/b7/8/8/3BR3/4K3 w - - 0 1");
  GenerateMoves(White, 1);
  EXPECT_EQ("d2c3 d2b4 d2a5 e2e3 e2e4 e2e5 e2e6 e2e7 e1f2 e1f1 e1d1", TableText(1));
  // A knight gives check: no castling, no rook move.
  Load("4k3/8/8/8/8/5n2/8/R3K2R w KQ - 0 1");
  GenerateMoves(White, 1);
  EXPECT_EQ("e1f2 e1f1 e1e2 e1d1", TableText(1));
  // A rook gives check along the file: blocks, then king moves.
  Load("4k3/4r3/8/8/7R/8/8/1B2K3 w - - 0 1");
  GenerateMoves(White, 1);
  EXPECT_EQ("h4e4 b1e4 e1f2 e1d2 e1f1 e1d1", TableText(1));
  // Double check: the bishop could take the rook, but the knight still checks.
  Load("4k3/8/8/8/8/5n2/4r3/R2BK2R w KQ - 0 1");
  GenerateMoves(White, 1);
  EXPECT_EQ("e1f1 e1e2", TableText(1));
}

// A position set up by hand with 252 legal moves for White: the first 250 in
// generation order are stored and the rest dropped.
TEST_F(MoveGen, TableHoldsAtMost250Moves) {
  const char *rows[8] = {" QQQ Q k", "Q    Q Q", "  Q    Q", "    Q   ",
                         " Q    Q ", "   Q   Q", "Q    Q  ", "K QQQ  Q"};
  boardState.ClearBoard();
  for (int rank = 8; rank >= 1; rank--)
    for (int file = 1; file <= 8; file++) {
      const char c = rows[8 - rank][file - 1];
      board(file, rank) = c == 'Q' ? Queen : c == 'K' ? King : c == 'k' ? -King : 0;
    }
  LocateKings();
  CastlingFlags = {true, true, true, true, true, true};
  ASSERT_EQ(MaxMoves, reference::GenerateMoves(White, 1));
  GenerateMoves(White, 1);
  ASSERT_EQ(MaxMoves, MoveCount[1]);
  EXPECT_EQ(0, memcmp(&reference::refTable[1], &MoveTable[1][1], sizeof(MoveEntry) * MaxMoves));
}

// The generator reads the board's bits, which every write of a cell keeps: squares
// written one by one (as tests and the game's own moves write them), whole boards set and
// copied back. After every write each code's bits are its squares, and the tables match
// the plain generator's.
TEST_F(MoveGen, BitsFollowEveryWriteOfTheBoard) {
  auto bitsMatchCells = [] {
    for (PieceCode code = -Pawn; code <= Pawn; code++) {
      uint64_t squares = 0;
      for (int i = 0; i < 64; i++)
        if (BoardCells[i] == code) squares |= uint64_t(1) << i;
      if (boardState.Holding(code) != squares) return false;
    }
    return true;
  };
  uint64_t random = 0x2545f4914f6cdd1dull;
  auto next = [&random](int bound) {
    random ^= random << 13;
    random ^= random >> 7;
    random ^= random << 17;
    return int(random % uint64_t(bound));
  };
  const PieceCode pieces[] = {0, 0, 0, Pawn, -Pawn, Knight, -Knight, Bishop, -Bishop, Rook, -Rook, Queen, -Queen};
  Load("r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1");
  BoardState kept = boardState;
  for (int write = 0; write < 4000; write++) {
    const int file = 1 + next(8), rank = 1 + next(8);
    if (PieceType(board(file, rank)) == King) continue;
    board(file, rank) = pieces[next(13)];
    ASSERT_TRUE(bitsMatchCells()) << "write " << write;
    if (write % 97 == 0) kept = boardState;
    if (write % 151 == 0) boardState = kept;
    if (write % 13) continue;
    for (const Side side : {White, Black}) {
      GenerateMoves(side, 2);
      const int expected = reference::GenerateMoves(side, 2);
      ASSERT_EQ(expected, MoveCount[2]) << "write " << write;
      if (expected > 0) {
        ASSERT_EQ(0, memcmp(&reference::refTable[1], &MoveTable[2][1], sizeof(MoveEntry) * expected));
      }
      ASSERT_EQ(reference::InCheck(side), InCheck(side));
    }
  }
  ASSERT_TRUE(bitsMatchCells());
}

// Random games from positions rich in castling, en passant, promotion, pins and
// checks: at every position the table matches the plain generator entry for entry,
// InCheck agrees for both sides, and the board and the king squares are unchanged.
TEST_F(MoveGen, SameTablesAsThePlainGeneratorInRandomGames) {
  const char *starts[] = {
      "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
      "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
      "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1",
      "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1",
      "rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8",
  };
  uint64_t random = 0x9e3779b97f4a7c15ull;
  auto next = [&random](int bound) {
    random ^= random << 13;
    random ^= random >> 7;
    random ^= random << 17;
    return int(random % uint64_t(bound));
  };
  int positions = 0;
  for (int game = 0; game < 400; game++) {
    Load(starts[game % 5]);
    MoveHistory[0] = 0;
    for (int move = 0; move < 150; move++) {
      const int ply = 1 + next(MaxPly);
      EpFile[ply] = EpFile[1];
      PieceCode before[64];
      memcpy(before, BoardCells, sizeof before);
      const Square white = whiteKing, black = blackKing;
      GenerateMoves(sideToMove, ply);
      ASSERT_EQ(0, memcmp(before, BoardCells, sizeof before));
      ASSERT_TRUE(white.file == whiteKing.file && white.rank == whiteKing.rank);
      ASSERT_TRUE(black.file == blackKing.file && black.rank == blackKing.rank);
      const int expected = reference::GenerateMoves(sideToMove, ply);
      ASSERT_EQ(expected, MoveCount[ply]) << "game " << game << " move " << move;
      if (expected > 0) {
        ASSERT_EQ(0, memcmp(&reference::refTable[1], &MoveTable[ply][1], sizeof(MoveEntry) * expected))
            << "game " << game << " move " << move;
      }
      ASSERT_EQ(reference::InCheck(White), InCheck(White));
      ASSERT_EQ(reference::InCheck(Black), InCheck(Black));
      positions++;
      if (expected < 1) break;
      const MoveEntry m = MoveTable[ply][1 + next(expected)];
      ApplyGameMove(m.fromFile, m.fromRank, m.toFile, m.toRank, Queen + next(4));
      LocateKings();
      MoveHistory[0] = 0;
    }
  }
  EXPECT_GT(positions, 20000);
}
