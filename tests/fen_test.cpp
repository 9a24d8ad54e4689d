// The FEN loader and writer: round trips, the castling and en-passant mapping onto the
// game position, and the refusal of malformed input without touching the position.
#include <gtest/gtest.h>

#include <cstring>

#include "engine/engine.h"
#include "game/game.h"

namespace {

std::string Written() {
  char out[128];
  WriteFen(out, sizeof out);
  return out;
}

bool Load(const char *fen) {
  char reason[128];
  return LoadFen(fen, reason, sizeof reason);
}

}  // namespace

TEST(Fen, StartPositionMatchesTheStandardSetUp) {
  ASSERT_TRUE(Load("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1"));
  PieceCode loaded[64];
  memcpy(loaded, BoardCells, sizeof loaded);
  StartNewGame();
  EXPECT_EQ(0, memcmp(loaded, BoardCells, sizeof loaded));
  ASSERT_TRUE(Load("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1"));
  EXPECT_EQ(White, sideToMove);
  EXPECT_EQ(5, whiteKing.file);
  EXPECT_EQ(1, whiteKing.rank);
  EXPECT_EQ(5, blackKing.file);
  EXPECT_EQ(8, blackKing.rank);
  EXPECT_EQ(0, plyCount);
  const CastlingFlagSet &f = CastlingFlags;
  EXPECT_FALSE(f.whiteKingMoved || f.blackKingMoved || f.a1Touched || f.h1Touched || f.a8Touched || f.h8Touched);
  for (int ply = 1; ply <= MaxPly; ply++) EXPECT_EQ(NoEpFile, EpFile[ply]);
  EXPECT_EQ(Pawn, board(5, 2));
  EXPECT_EQ(-Queen, board(4, 8));
}

TEST(Fen, RoundTripsThroughTheWriter) {
  const char *fens[] = {
      "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
      "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
      "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1",
      "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1",
      "rnbqkbnr/ppp1p1pp/8/3pPp2/8/8/PPPP1PPP/RNBQKBNR w KQkq f6 0 3",
      "rnbqkbnr/pppp1ppp/8/8/3Pp3/8/PPP1PPPP/RNBQKBNR b Kq d3 0 3",
      "4k3/8/8/8/8/8/8/4K2R b K - 17 42",
  };
  for (const char *fen : fens) {
    ASSERT_TRUE(Load(fen)) << fen;
    EXPECT_EQ(fen, Written());
  }
}

TEST(Fen, FourFieldsDefaultTheCounters) {
  ASSERT_TRUE(Load("4k3/8/8/8/8/8/8/4K3 b - -"));
  EXPECT_EQ("4k3/8/8/8/8/8/8/4K3 b - - 0 1", Written());
  EXPECT_EQ(1, plyCount);
}

TEST(Fen, PlyCountFollowsTheFullMoveNumber) {
  ASSERT_TRUE(Load("4k3/8/8/8/8/8/8/4K3 w - - 0 14"));
  EXPECT_EQ(26, plyCount);
  ASSERT_TRUE(Load("4k3/8/8/8/8/8/8/4K3 b - - 0 14"));
  EXPECT_EQ(27, plyCount);
}

TEST(Fen, CastlingFieldMapsOntoTheFlags) {
  struct Case {
    const char *castling;
    CastlingFlagSet flags;  // whiteKingMoved, blackKingMoved, a1, h1, a8, h8
  } cases[] = {
      {"KQkq", {false, false, false, false, false, false}}, {"-", {true, true, true, true, true, true}},
      {"K", {false, true, true, false, true, true}},        {"Q", {false, true, false, true, true, true}},
      {"kq", {true, false, true, true, false, false}},      {"Kq", {false, false, true, false, false, true}},
      {"qkQK", {false, false, false, false, false, false}},
  };
  for (const Case &c : cases) {
    char fen[100];
    snprintf(fen, sizeof fen, "r3k2r/8/8/8/8/8/8/R3K2R w %s - 0 1", c.castling);
    ASSERT_TRUE(Load(fen)) << fen;
    const CastlingFlagSet &f = CastlingFlags;
    EXPECT_EQ(c.flags.whiteKingMoved, f.whiteKingMoved) << c.castling;
    EXPECT_EQ(c.flags.blackKingMoved, f.blackKingMoved) << c.castling;
    EXPECT_EQ(c.flags.a1Touched, f.a1Touched) << c.castling;
    EXPECT_EQ(c.flags.h1Touched, f.h1Touched) << c.castling;
    EXPECT_EQ(c.flags.a8Touched, f.a8Touched) << c.castling;
    EXPECT_EQ(c.flags.h8Touched, f.h8Touched) << c.castling;
  }
}

TEST(Fen, CastlingLetterWithoutItsRookOrKingGrantsNothing) {
  // h1 is empty and the black king is not at home: only Q survives.
  ASSERT_TRUE(Load("r2k3r/8/8/8/8/8/8/R3K3 w KQkq - 0 1"));
  EXPECT_TRUE(CastlingFlags.h1Touched);
  EXPECT_FALSE(CastlingFlags.a1Touched);
  EXPECT_FALSE(CastlingFlags.whiteKingMoved);
  EXPECT_TRUE(CastlingFlags.blackKingMoved);
  EXPECT_EQ("r2k3r/8/8/8/8/8/8/R3K3 w Q - 0 1", Written());
}

TEST(Fen, EnPassantSquareGivesTheFileOnlyBehindADoubleSteppedPawn) {
  struct Case {
    const char *fen;
    uint8_t epFile;
  } cases[] = {
      {"4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 2", 4},          {"4k3/8/8/8/4Pp2/8/8/4K3 b - e3 0 1", 5},
      {"4k3/8/8/8/8/8/8/4K3 w - d6 0 2", NoEpFile},       // no pawn on d5
      {"4k3/3p4/8/3pP3/8/8/8/4K3 w - d6 0 2", NoEpFile},  // d7 occupied: it cannot have come from there
      {"4k3/8/3n4/3pP3/8/8/8/4K3 w - d6 0 2", NoEpFile},  // d6 occupied
  };
  for (const Case &c : cases) {
    ASSERT_TRUE(Load(c.fen)) << c.fen;
    EXPECT_EQ(c.epFile, EpFile[1]) << c.fen;
    for (int ply = 2; ply <= MaxPly; ply++) EXPECT_EQ(NoEpFile, EpFile[ply]);
  }
}

TEST(Fen, LoadingClearsRecentMoversAndFindsTheKings) {
  for (int i = 1; i <= 8; i++) RecentMovers[i] = Knight;
  ASSERT_TRUE(Load("8/8/2k5/8/8/8/6K1/8 w - - 0 1"));
  for (int i = 1; i <= 8; i++) EXPECT_EQ(0, RecentMovers[i]);
  EXPECT_EQ(7, whiteKing.file);
  EXPECT_EQ(2, whiteKing.rank);
  EXPECT_EQ(3, blackKing.file);
  EXPECT_EQ(6, blackKing.rank);
}

TEST(Fen, MalformedInputIsRefusedWithAReasonAndChangesNothing) {
  const char *bad[] = {
      "",
      "   ",
      "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR",
      "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w",
      "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0",
      "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1 extra",
      "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNX w KQkq - 0 1",    // bad letter
      "rnbqkbnr/pppppppp/9/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",    // digit 9
      "rnbqkbnr/pppppppp/0/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",    // digit 0
      "rnbqkbnr/ppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",     // rank of 7
      "rnbqkbnr/ppppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",   // rank of 9
      "rnbqkbnr/pppppppp/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",      // 7 ranks
      "rnbqkbnr/pppppppp/8/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",  // 9 ranks
      "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR/ w KQkq - 0 1",   // trailing slash
      "rnbq1bnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQ - 0 1",      // no black king
      "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKKNR w kq - 0 1",      // two white kings
      "rnbqkbnP/pppppppp/8/8/8/8/PPPPPPP1/RNBQKBNR w KQq - 0 1",     // pawn on the last rank
      "4k3/8/8/8/8/8/8/p3K3 w - - 0 1",                              // pawn on the first rank
      "4k3/8/8/8/8/8/4R3/4K3 w - - 0 1",                             // Black, not to move, in check
      "QQQQkQQQ/QQQQQQQQ/8/8/8/8/8/4K3 b - - 0 1",                   // impossible material
      "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR x KQkq - 0 1",    // side
      "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkx - 0 1",    // castling letter
      "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KKq - 0 1",     // castling repeated
      "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w HAha - 0 1",    // shredder letters
      "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq e4 0 1",   // en-passant rank
      "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq e3 0 1",   // rank of the wrong side
      "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq i6 0 1",
      "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq e66 0 1",
      "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - x 1",  // counters
      "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 -1",
      "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1x",
      "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 123456",
  };
  for (const char *fen : bad) {
    StartNewGame();
    ASSERT_TRUE(Load("r3k2r/8/8/3pP3/8/8/8/R3K2R w Kq d6 5 20"));
    std::string before = Written();
    char reason[128] = "";
    EXPECT_FALSE(LoadFen(fen, reason, sizeof reason)) << fen;
    EXPECT_NE(0u, strlen(reason)) << fen;
    EXPECT_EQ(before, Written()) << fen;
    EXPECT_EQ(4, EpFile[1]);
  }
}

TEST(Fen, LongAndBinaryInputIsRefused) {
  std::string longFen(1 << 20, 'p');
  EXPECT_FALSE(Load(longFen.c_str()));
  std::string junk;
  for (int c = 1; c < 256; c++) junk += char(c);
  EXPECT_FALSE(Load(junk.c_str()));
  char reason[4];
  EXPECT_FALSE(LoadFen("x", reason, sizeof reason));  // a short buffer still ends in a terminator
  EXPECT_EQ(3u, strlen(reason));
}

TEST(Fen, OnlyARealCheckOfTheSideNotToMoveIsRefused) {
  struct Case {
    const char *fen;
    bool accepted;
  } cases[] = {
      {"4k3/3P4/8/8/8/8/8/4K3 w - - 0 1", false},  // white pawn on d7 checks e8
      {"4k3/4P3/8/8/8/8/8/4K3 w - - 0 1", true},   // a pawn straight ahead does not
      {"4k3/8/8/8/8/8/3p4/4K3 b - - 0 1", false},  // black pawn on d2 checks e1
      {"4k3/8/3N4/8/8/8/8/4K3 w - - 0 1", false},  // knight
      {"4k3/8/8/8/B7/8/8/4K3 w - - 0 1", false},   // bishop a4 checks e8
      {"4k3/8/2P5/8/B7/8/8/4K3 w - - 0 1", true},  // ... blocked on c6
      {"4k2Q/8/8/8/8/8/8/4K3 w - - 0 1", false},   // queen along the last rank
      {"4k1NQ/8/8/8/8/8/8/4K3 w - - 0 1", true},   // ... blocked
      {"8/8/8/8/8/8/3k4/4K3 w - - 0 1", false},    // kings side by side
      {"4k3/8/8/8/8/8/4r3/4K3 w - - 0 1", true},   // the side to move may be in check
  };
  for (const Case &c : cases) EXPECT_EQ(c.accepted, Load(c.fen)) << c.fen;
}
