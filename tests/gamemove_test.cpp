// The game-level move: castling rook, en passant, promotion, the castling flags, the
// en-passant file, the recent movers, the counters and the history.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/engine.h"
#include "game/game.h"
#include "platform/headless/headless.h"
#include "tests/chess_helpers.h"

namespace {

class GameMove : public ::testing::Test {
 protected:
  void SetUp() override {
    HeadlessReset();
    StartNewGame();
    moveNumber = 0;
    MoveHistory[0] = 0;
  }

  static void Load(const char *fen) {
    char reason[128];
    ASSERT_TRUE(LoadFen(fen, reason, sizeof reason)) << fen << ": " << reason;
    moveNumber = 0;
    MoveHistory[0] = 0;
  }

  // Plays a move given as "e2e4", as the game does before the next turn's generation.
  static AppliedMove Play(const char *move, int promotionPiece = Queen) {
    const MoveEntry m = MoveFromText(move);
    const AppliedMove applied = ApplyGameMove(m.fromFile, m.fromRank, m.toFile, m.toRank, promotionPiece);
    LocateKings();
    return applied;
  }

  static bool Generated(const char *move) {
    GenerateMoves(sideToMove, 1);
    return IndexInTable(1, move) != 0;
  }
};

}  // namespace

TEST_F(GameMove, CountersHistoryAndEnPassantFile) {
  AppliedMove a = Play("e2e4");
  EXPECT_EQ(Pawn, a.moving);
  EXPECT_EQ('-', a.separator);
  EXPECT_EQ(0, board(5, 2));
  EXPECT_EQ(Pawn, board(5, 4));
  EXPECT_EQ(5, EpFile[1]);
  EXPECT_EQ(1, moveNumber);
  EXPECT_EQ(1, plyCount);
  EXPECT_EQ(Black, sideToMove);
  EXPECT_EQ(0, RecentMovers[1]) << "pawn moves are not recent movers";
  Play("g8f6");
  EXPECT_EQ(NoEpFile, EpFile[1]);
  EXPECT_EQ(1, moveNumber) << "only White's moves count";
  EXPECT_EQ(2, plyCount);
  EXPECT_EQ(White, sideToMove);
  EXPECT_EQ(-Knight, RecentMovers[1]);
  Play("e4e5");
  EXPECT_EQ(NoEpFile, EpFile[1]) << "a single step sets no file";
  Play("d7d5");
  EXPECT_EQ(4, EpFile[1]);
  EXPECT_STREQ("e2e4g8f6e4e5d7d5", MoveHistory);
}

TEST_F(GameMove, CountersStopAtTheirLargestValue) {
  plyCount = INT16_MAX - 1;
  moveNumber = INT16_MAX;
  Play("g1f3");
  Play("g8f6");
  Play("f3g1");
  EXPECT_EQ(INT16_MAX, plyCount);
  EXPECT_EQ(INT16_MAX, moveNumber);
}

TEST_F(GameMove, RecentMoversKeepTheLastEight) {
  const char *moves[] = {"g1f3", "g8f6", "f3g1", "f6g8", "b1c3", "b8c6", "c3b1", "c6b8", "e2e3", "f8e7"};
  for (const char *move : moves) Play(move);
  const PieceCode expected[9] = {0, -Bishop, -Knight, Knight, -Knight, Knight, -Knight, Knight, -Knight};
  EXPECT_EQ(0, memcmp(expected + 1, RecentMovers + 1, 8));
}

TEST_F(GameMove, CastlingTakesTheRookAlong) {
  Load("r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1");
  AppliedMove a = Play("e1g1");
  EXPECT_TRUE(a.castling);
  EXPECT_EQ('-', a.separator);
  EXPECT_EQ(King, board(7, 1));
  EXPECT_EQ(Rook, board(6, 1));
  EXPECT_EQ(0, board(8, 1));
  EXPECT_EQ(0, board(5, 1));
  EXPECT_TRUE(CastlingFlags.whiteKingMoved);
  EXPECT_FALSE(CastlingFlags.h1Touched) << "neither square of the king's move is a corner";
  EXPECT_EQ(King, RecentMovers[1]);
  a = Play("e8c8");
  EXPECT_TRUE(a.castling);
  EXPECT_EQ(-King, board(3, 8));
  EXPECT_EQ(-Rook, board(4, 8));
  EXPECT_EQ(0, board(1, 8));
  EXPECT_TRUE(CastlingFlags.blackKingMoved);
}

TEST_F(GameMove, EnPassantRemovesThePawnBeside) {
  Load("rnbqkbnr/pppppppp/8/4P3/8/8/PPPP1PPP/RNBQKBNR b KQkq - 0 2");
  Play("f7f5");
  EXPECT_EQ(6, EpFile[1]);
  AppliedMove a = Play("e5f6");
  EXPECT_TRUE(a.enPassant);
  EXPECT_EQ('x', a.separator);
  EXPECT_EQ(0, a.captured);
  EXPECT_EQ(0, board(6, 5));
  EXPECT_EQ(Pawn, board(6, 6));
}

TEST_F(GameMove, PromotionToTheChosenPiece) {
  Load("1r2k3/P7/8/8/8/8/7p/4K3 w - - 0 1");
  AppliedMove a = Play("a7b8", Knight);
  EXPECT_EQ(Pawn, a.moving);
  EXPECT_EQ(-Rook, a.captured);
  EXPECT_EQ('x', a.separator);
  EXPECT_EQ(Knight, board(2, 8));
  Play("h2h1");
  EXPECT_EQ(-Queen, board(8, 1));
}

TEST_F(GameMove, CornerAndKingFlagsEndCastlingForGood) {
  // A bishop takes the rook on h8; a rook that later stands there does not bring the right back.
  Load("r3k2r/8/8/8/8/8/1B6/R3K2R w KQkq - 0 1");
  Play("b2h8");
  EXPECT_TRUE(CastlingFlags.h8Touched);
  EXPECT_FALSE(CastlingFlags.a8Touched);
  Play("a8b8");
  EXPECT_TRUE(CastlingFlags.a8Touched);
  board(8, 8) = -Rook;
  board(2, 8) = 0;
  board(1, 8) = -Rook;
  Play("e1e2");
  EXPECT_FALSE(Generated("e8g8"));
  EXPECT_FALSE(Generated("e8c8"));
  // The white king went back and forth: its flag stays set.
  Play("h8h7");
  Play("e2e1");
  EXPECT_TRUE(CastlingFlags.whiteKingMoved);
  Play("h7h8");
  EXPECT_FALSE(Generated("e1g1"));
  EXPECT_FALSE(Generated("e1c1"));
  // A rook moving off its corner ends castling on its side only.
  Load("r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1");
  Play("a1a2");
  EXPECT_TRUE(CastlingFlags.a1Touched);
  Play("h8h7");
  Play("a2a1");
  Play("h7h8");
  EXPECT_FALSE(Generated("e1c1"));
  EXPECT_TRUE(Generated("e1g1"));
}

// A line from the search is played as far as the game's rules go: the search generates a
// castling from the root position's rights, also after the line's own king or rook moved.
TEST_F(GameMove, SearchLinesEndBeforeWhatTheGameForbids) {
  struct Case {
    const char *fen;
    const char *line;
    const char *playable;  // the texts of the moves that can be played in turn
  } cases[] = {
      {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", "e1f1 e8d8 f1e1 d8e8 e1g1", "e1f1 e8d8 f1e1 d8e8"},
      {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", "h1h2 a8a7 h2h1 a7a8 e1g1", "h1h2 a8a7 h2h1 a7a8"},
      {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", "e1f1 e8g8", "e1f1 e8g8"},  // the other king's move
      {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", "e1g1 e8c8 g1h1", "e1g1 e8c8 g1h1"},
      {"8/P6k/8/8/8/8/6p1/K7 w - - 0 1", "a7a8 g2g1 a8b8", "a7a8q g2g1q a8b8"},
      {"rnbqkbnr/ppp1p1pp/8/3pPp2/8/8/PPPP1PPP/RNBQKBNR w KQkq f6 0 3", "e5f6 e7f6 d1h5", "e5f6 e7f6 d1h5"},
      {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", "e7e5 e2e4", ""},  // not White's piece
      {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", "e3e4", ""},       // an empty square
  };
  for (const Case &c : cases) {
    Load(c.fen);
    MoveEntry line[8];
    int length = 0;
    for (const char *t = c.line; *t; t += t[4] ? 5 : 4) line[length++] = MoveFromText(t);
    char before[128], after[128];
    WriteFen(before, sizeof before);
    char texts[MaxPly + 1][6];
    const int playable = PlayableLine(line, length, texts);
    std::string joined;
    for (int i = 0; i < playable; i++) {
      if (i) joined += ' ';
      joined += texts[i];
    }
    EXPECT_EQ(c.playable, joined) << c.fen << " / " << c.line;
    WriteFen(after, sizeof after);
    EXPECT_STREQ(before, after) << "the game position changed";
    EXPECT_STREQ("", MoveHistory);
  }
}
