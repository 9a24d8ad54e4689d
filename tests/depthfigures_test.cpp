// Fixed-depth searches hold to the figures of the engine before it was made faster: the
// chosen move, its score and the node count of every search. The count is the finest
// witness: one generation more or less anywhere in the tree, or a cut-off taken one move
// earlier, changes it.
#include <gtest/gtest.h>

#include <string>

#include "engine/engine.h"
#include "platform/headless/headless.h"
#include "tests/chess_helpers.h"

namespace {

struct DepthFigure {
  const char *fen;
  int depth;
  const char *move;
  int score;
  long nodes;
};

const DepthFigure Figures[] = {
#include "data/depth_figures.inc"
};

TEST(DepthFigures, SameMoveScoreAndNodesAsTheEarlierEngine) {
  for (const DepthFigure &figure : Figures) {
    SCOPED_TRACE(std::string(figure.fen) + " depth " + std::to_string(figure.depth));
    HeadlessReset();  // a clock that never moves, no keys waiting
    RandomRange = 0;
    LoadPosition(figure.fen);
    MaxIterationDepth = int16_t(figure.depth);
    MoveEntry move;
    int16_t score;
    ChooseComputerMove(sideToMove, plyCount, move, score, 2000000000);
    char text[5];
    CoordinateMove(move.fromFile, move.fromRank, move.toFile, move.toRank, text);
    EXPECT_EQ(figure.move, std::string(text));
    EXPECT_EQ(figure.score, score);
    EXPECT_EQ(figure.nodes, 100L * NodeHundreds + NodeUnits);
  }
  RandomRange = DefaultRandomRange;
  MaxIterationDepth = LastIteration;
  HeadlessReset();
}

}  // namespace
