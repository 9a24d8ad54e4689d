// The root move choice: the reference figures of six positions to depths 1-4, the
// ways a search ends, the time it reports, and a search with no hooks set, which
// draws nothing and takes no key.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "game/game.h"
#include "platform/headless/headless.h"
#include "tests/chess_helpers.h"

namespace {

struct RootFigure {
  const char *move;
  int score;
};

struct SearchFigure {
  const char *name;
  const char *fen;
  int depth;
  const char *move;
  int score;
  long nodes;
  int rootCount;
  RootFigure roots[64];
};

const SearchFigure Figures[] = {
#include "data/search_figures.inc"
};

std::string Name(const MoveEntry &m) {
  char text[5] = {char('a' + m.fromFile - 1), char('0' + m.fromRank), char('a' + m.toFile - 1), char('0' + m.toRank),
                  0};
  return text;
}

long Nodes() { return 100L * NodeHundreds + NodeUnits; }

// A deterministic search: no random bias, a clock that never moves, no keys waiting.
class RootChoice : public ::testing::Test {
 protected:
  void SetUp() override {
    HeadlessReset();
    RandomRange = 0;
    MaxIterationDepth = 26;
    searchHooks = SearchHooks{};
  }
  void TearDown() override {
    RandomRange = 11;
    MaxIterationDepth = 26;
    RootChoiceCount = 0;
    ExactRootMoves = 1;
    HeadlessReset();
  }
  void Load(const char *fen) {
    char reason[128];
    ASSERT_TRUE(LoadFen(fen, reason, sizeof reason)) << fen << ": " << reason;
  }
  void Search(int depth, int32_t budget = 3000) {
    MaxIterationDepth = int16_t(depth);
    ChooseComputerMove(sideToMove, plyCount, chosen, score, budget);
  }
  MoveEntry chosen{};
  int16_t score = 0;
};

// Figures of an independent transcription. The first one, the start position to depth 1,
// agrees with a count by hand: 21 nodes are one generation of the root moves and one of
// the replies to each (all quiet, so none at the horizon), and the scores are the root
// terms alone (d/e-pawn +20, Nc3 and Nf3 +20, Nh3 and Na3 -11, wing double steps -16).
TEST_F(RootChoice, ReproducesTheReferenceFigures) {
  for (const SearchFigure &figure : Figures) {
    SCOPED_TRACE(std::string(figure.name) + " depth " + std::to_string(figure.depth));
    Load(figure.fen);
    Search(figure.depth);
    EXPECT_EQ(figure.move, Name(chosen));
    EXPECT_EQ(figure.score, score);
    EXPECT_EQ(figure.nodes, Nodes());
    ASSERT_EQ(figure.rootCount, MoveCount[1]);
    std::string expected, actual;
    for (int i = 0; i < figure.rootCount; i++) {
      expected += std::string(figure.roots[i].move) + " " + std::to_string(figure.roots[i].score) + ", ";
      actual += Name(MoveTable[1][i + 1]) + " " + std::to_string(RootScore[i + 1]) + ", ";
    }
    EXPECT_EQ(expected, actual);
  }
}

TEST_F(RootChoice, SameSearchSameResult) {
  const char *kiwipete = "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1";
  Load(kiwipete);
  Search(3);
  const std::string firstMove = Name(chosen);
  const int16_t firstScore = score;
  const long firstNodes = Nodes();
  Load(kiwipete);
  Search(3);
  EXPECT_EQ(firstMove, Name(chosen));
  EXPECT_EQ(firstScore, score);
  EXPECT_EQ(firstNodes, Nodes());
}

TEST_F(RootChoice, MateInOneEndsTheSearch) {
  // Qh5-f7 mates; root moves after it in the table are not valued.
  Load("r1bqkb1r/pppp1ppp/2n2n2/4p2Q/2B1P3/8/PPPP1PPP/RNB1K1NR w KQkq - 4 4");
  Search(26);
  EXPECT_EQ("h5f7", Name(chosen));
  EXPECT_EQ(10000, score);
  EXPECT_EQ(1, IterationDepth);
  // Black mates: the root's own mate is -10000, returned from Black's side.
  Load("rnbqkbnr/pppp1ppp/8/4p3/6P1/5P2/PPPPP2P/RNBQKBNR b KQkq g3 0 2");
  Search(26);
  EXPECT_EQ("d8h4", Name(chosen));
  EXPECT_EQ(10000, score);
}

TEST_F(RootChoice, ABudgetOfZeroActsAsThirty) {
  const char *position = "r1bqkb1r/pppp1ppp/2n2n2/4p3/2B1P3/5N2/PPPP1PPP/RNBQK2R w KQkq - 4 4";
  long nodes[2];
  const int32_t budgets[2] = {0, 30};
  for (int i = 0; i < 2; i++) {
    HeadlessReset();
    HeadlessSetAutoAdvance(1);  // every clock reading moves on a hundredth
    Load(position);
    Search(26, budgets[i]);
    EXPECT_EQ(30, SearchBudget);
    EXPECT_TRUE(StopSearch);
    nodes[i] = Nodes();
  }
  EXPECT_EQ(nodes[0], nodes[1]);
}

TEST_F(RootChoice, TimeStopsOnlyFromTheSecondIteration) {
  // Every reading moves the clock on a full second: the first time check exceeds the budget.
  HeadlessSetAutoAdvance(100);
  Load("r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1");
  Search(26, 1);
  EXPECT_EQ(2, IterationDepth);  // iteration 1 (400 generations) was finished
  EXPECT_TRUE(StopSearch);
  EXPECT_GE(SearchElapsed, 1);
}

TEST_F(RootChoice, ASingleLegalMoveGetsTwoIterations) {
  Load("1r5k/8/8/8/8/8/8/K7 w - - 0 40");  // the rook holds b1 and b2: only Ka2
  ASSERT_EQ(1, (GenerateMoves(White, 1), MoveCount[1]));
  Search(26);
  EXPECT_EQ(3, IterationDepth);
}

// Both root moves stalemate Black, so every iteration costs three generations: the search
// runs to its last iteration and no further, even with a higher cap.
TEST_F(RootChoice, NeverPassesIteration26) {
  Load("6qK/6Q1/8/6R1/7k/2Q5/8/8 w - - 0 41");
  Search(40);
  EXPECT_EQ(27, IterationDepth);
  EXPECT_EQ(1 + 26 * 2, Nodes());
  EXPECT_EQ(0, score);
}

TEST_F(RootChoice, SearchElapsedIsAtLeastOne) {
  Load("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1");
  Search(2);  // the clock never moves
  EXPECT_EQ(1, SearchElapsed);
}

TEST_F(RootChoice, ReductionsOnlyWithSevenPiecesOrMore) {
  Load("4k3/8/8/3p1p2/4P3/8/8/4K3 w - - 0 40");  // five pieces
  Search(3);
  EXPECT_EQ(0, ReductionLimit);
  Load("4k3/8/8/3p1p2/4P3/8/1P4P1/4K3 w - - 0 40");  // seven pieces
  Search(3);
  EXPECT_EQ(-1, ReductionLimit);  // iteration 4 would allow one ply less
}

// Without hooks the engine reports to nobody: the screen stays as it was, a waiting key
// (the space bar too) stays waiting, and the search runs to its depth.
TEST_F(RootChoice, ASearchWithNoHooksDrawsNothingAndTakesNoKey) {
  for (int y = 0; y < ScreenHeight; y++)
    for (int x = 0; x < ScreenWidth; x++) Framebuffer[y][x] = uint8_t((x / 7 + y / 5) % 16);
  static uint8_t before[ScreenHeight][ScreenWidth];
  memcpy(before, Framebuffer, sizeof before);
  HeadlessPushText(" ");
  Load("r1bqkb1r/pppp1ppp/2n2n2/4p3/2B1P3/5N2/PPPP1PPP/RNBQK2R w KQkq - 4 4");
  Search(4);
  EXPECT_EQ(5, IterationDepth) << "the search was not stopped";
  EXPECT_FALSE(StopSearch);
  EXPECT_GT(Nodes(), 5000) << "long enough for node texts and polls";
  EXPECT_EQ(1, HeadlessPendingKeys());
  EXPECT_EQ(0, memcmp(before, Framebuffer, sizeof before)) << "the screen is untouched";
}

TEST_F(RootChoice, RandomBiasStaysInItsRange) {
  RandomRange = 11;
  RandomSeed(12345);
  Load("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1");
  Search(1);
  int low = 100, high = -100;
  for (int i = 4; i <= MoveCount[1]; i++) {  // positions 1 to 3 carry the top-three bonus
    low = std::min<int>(low, RootBias[i]);
    high = std::max<int>(high, RootBias[i]);
  }
  EXPECT_GE(low, -5);
  EXPECT_LE(high, 6);
  EXPECT_LT(low, high);
}

// The root moves the caller names are the only ones the search values and may choose;
// a named move that is not legal is passed over, and when none is legal every move is
// searched. Only a single legal move ends the search after two iterations.
TEST_F(RootChoice, OnlyTheNamedRootMovesAreSearched) {
  const char *kiwipete = "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1";
  const struct {
    std::vector<const char *> named;
    std::vector<const char *> searched;  // empty: all 48
  } cases[] = {
      {{"a2a3"}, {"a2a3"}},
      {{"e1c1", "e1g1"}, {"e1g1", "e1c1"}},
      {{"h1h8", "e5f7", "b2b1"}, {"e5f7"}},  // the rook and the pawn cannot move so
      {{"h1h8", "b2b1"}, {}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.named[0]);
    RootChoiceCount = int16_t(c.named.size());
    for (size_t i = 0; i < c.named.size(); i++) ASSERT_TRUE(ParseCoordinateMove(c.named[i], RootChoices[i + 1]));
    Load(kiwipete);
    Search(4);
    EXPECT_EQ(5, IterationDepth);
    std::vector<std::string> searched, expected(c.searched.begin(), c.searched.end());
    for (int r = 1; r <= MoveCount[1]; r++) {
      searched.push_back(Name(MoveTable[1][r]));
      EXPECT_EQ(4, RootLines[r].iteration) << searched.back();
    }
    if (expected.empty()) {
      EXPECT_EQ(48u, searched.size());
      continue;
    }
    std::sort(searched.begin(), searched.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(expected, searched);
    EXPECT_TRUE(std::find(expected.begin(), expected.end(), Name(chosen)) != expected.end()) << Name(chosen);
  }
}

// The root's margin cuts a move short once it falls far enough below the best, so its
// value is only a bound. Asked for exact values of the best three, the root trails the
// third best instead: the three are then as a root that cuts nothing gives them (a
// margin it never applies, as more exact moves are asked for than there are), where the
// game's margin gives some of them bounds in these positions.
TEST_F(RootChoice, TheBestRootMovesGetExactValuesWhenAskedFor) {
  for (const MarginCutPosition &c : MarginCutPositions) {
    SCOPED_TRACE(c.fen);
    std::string best[3];
    const int16_t asked[3] = {3, MaxMoves, 1};
    for (int i = 0; i < 3; i++) {
      ExactRootMoves = asked[i];
      Load(c.fen);
      Search(c.depth);
      for (int r = 1; r <= 3; r++) best[i] += Name(MoveTable[1][r]) + " " + std::to_string(RootScore[r]) + ", ";
    }
    EXPECT_EQ(best[1], best[0]);
    EXPECT_NE(best[1], best[2]) << "the game's margin gives these three exact values too: no fixture";
  }
}

}  // namespace
