// Perft with the engine's generator and the game-level move, against counts made by an
// independent chess library with promotions to a queen only, since the generator makes
// no under-promotions. All depths of the table run here; the deepest (Kiwipete at
// depth 5, 193 million leaves) takes about a second in a Release build.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "game/game.h"
#include "platform/headless/headless.h"
#include "tests/data/perft_cases.h"

namespace {

void Load(const char *fen) {
  char reason[128];
  ASSERT_TRUE(LoadFen(fen, reason, sizeof reason)) << fen << ": " << reason;
  MoveHistory[0] = 0;
  moveNumber = 0;
}

std::vector<std::pair<std::string, uint64_t>> divided;
void Collect(const char *move, uint64_t nodes) { divided.emplace_back(move, nodes); }

class PerftTest : public ::testing::TestWithParam<PerftCase> {
 protected:
  void SetUp() override { HeadlessReset(); }
};

}  // namespace

TEST_P(PerftTest, MatchesTheKnownCounts) {
  const PerftCase &c = GetParam();
  for (int depth = 1; depth <= 5; depth++) {
    if (c.nodes[depth] == 0) continue;
    Load(c.fen);
    EXPECT_EQ(c.nodes[depth], Perft(depth)) << c.name << " depth " << depth;
  }
}

INSTANTIATE_TEST_SUITE_P(QueenOnly, PerftTest, ::testing::ValuesIn(PerftCases),
                         [](const ::testing::TestParamInfo<PerftCase> &info) { return std::string(info.param.name); });

// Everything a game-level move changes is exactly as before once perft returns.
TEST(Perft, RestoresTheGameState) {
  HeadlessReset();
  Load("rnbqkbnr/ppp1p1pp/8/3pPp2/8/8/PPPP1PPP/RNBQKBNR w KQkq f6 0 3");
  ASSERT_EQ(6, EpFile[1]);
  strcpy(MoveHistory, "e2e4e7e5");
  moveNumber = 7;
  for (int i = 1; i <= 8; i++) RecentMovers[i] = PieceCode(i % 6 + 1);
  PieceCode cells[64];
  memcpy(cells, BoardCells, sizeof cells);
  const CastlingFlagSet flags = CastlingFlags;
  PieceCode movers[9];
  memcpy(movers, RecentMovers, sizeof movers);
  uint8_t epFiles[MaxPly + 2];
  memcpy(epFiles, EpFile, sizeof epFiles);
  const int16_t plies = plyCount;
  const Square white = whiteKing, black = blackKing;

  Perft(3);
  EXPECT_EQ(0, memcmp(cells, BoardCells, sizeof cells));
  EXPECT_EQ(0, memcmp(&flags, &CastlingFlags, sizeof flags));
  EXPECT_EQ(0, memcmp(movers, RecentMovers, sizeof movers));
  EXPECT_EQ(0, memcmp(epFiles, EpFile, sizeof epFiles));
  EXPECT_EQ(plies, plyCount);
  EXPECT_EQ(7, moveNumber);
  EXPECT_EQ(White, sideToMove);
  EXPECT_STREQ("e2e4e7e5", MoveHistory);
  EXPECT_TRUE(white.file == whiteKing.file && white.rank == whiteKing.rank);
  EXPECT_TRUE(black.file == blackKing.file && black.rank == blackKing.rank);
}

TEST(Perft, DivideReportsEachRootMoveInTableOrder) {
  HeadlessReset();
  Load("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1");
  divided.clear();
  EXPECT_EQ(8902u, PerftDivide(3, Collect));
  const std::vector<std::pair<std::string, uint64_t>> expected = {
      {"a2a3", 380}, {"a2a4", 420}, {"b2b3", 420}, {"b2b4", 421}, {"c2c3", 420}, {"c2c4", 441}, {"d2d3", 539},
      {"d2d4", 560}, {"e2e3", 599}, {"e2e4", 600}, {"f2f3", 380}, {"f2f4", 401}, {"g2g3", 420}, {"g2g4", 421},
      {"h2h3", 380}, {"h2h4", 420}, {"b1c3", 440}, {"b1a3", 400}, {"g1h3", 400}, {"g1f3", 440}};
  EXPECT_EQ(expected, divided);

  // A promotion is written with the queen it becomes.
  Load("2n1k3/1P6/8/8/8/8/8/4K3 w - - 0 1");
  divided.clear();
  const uint64_t total = PerftDivide(1, Collect);
  EXPECT_EQ(total, divided.size());
  ASSERT_GE(divided.size(), 2u);
  EXPECT_EQ("b7c8q", divided[0].first);
  EXPECT_EQ("b7b8q", divided[1].first);
}
