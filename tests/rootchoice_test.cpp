// The root move choice: the reference figures of six positions to depths 1-4, the
// ways a search ends, the time it reports, and the texts it leaves.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/engine.h"
#include "ui/headless.h"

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
  char text[5] = {char('a' + m.fromFile - 1), char('0' + m.fromRank), char('a' + m.toFile - 1),
                  char('0' + m.toRank), 0};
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
    SearchDisplay = false;
  }
  void TearDown() override {
    RandomRange = 11;
    MaxIterationDepth = 26;
    SearchDisplay = false;
    HeadlessReset();
  }
  void Load(const char *fen) {
    char reason[128];
    ASSERT_TRUE(LoadFen(fen, reason, sizeof reason)) << fen << ": " << reason;
  }
  void Search(int depth, int32_t budget = 3000) {
    MaxIterationDepth = int16_t(depth);
    ChooseComputerMove(sideToMove, chosen, score, budget);
  }
  MoveEntry chosen{};
  int16_t score = 0;
};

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

}  // namespace
