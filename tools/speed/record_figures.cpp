// Records fixed-depth search figures (move, score, nodes) for tests/data/depth_figures.inc
// from whatever engine it is compiled with, so that a later engine can be held to the
// figures of an earlier one. Built by hand against a checkout of that earlier commit:
//
//   g++ -O2 -std=c++20 -I CHECKOUT tools/speed/record_figures.cpp \
//       CHECKOUT/{platform,platform/headless,engine,game}/*.cpp -o /tmp/record_figures
//   /tmp/record_figures > tests/data/depth_figures.inc
//
// Each position is searched at depths 1, 2, ... while the search stays below a node
// budget, as the tests search it: no random bias, a clock that never moves, no book.
// The engine must be one whose ChooseComputerMove, LoadFen and HeadlessReset are those
// of today.
#include <cstdio>

#include "engine/engine.h"
#include "game/game.h"
#include "platform/headless/headless.h"

namespace {

constexpr long NodeBudget = 400000;

const char *const Positions[] = {
#include "tools/speed/figure_positions.inc"
};

long Nodes() { return 100L * NodeHundreds + NodeUnits; }

}  // namespace

int main() {
  printf("// {fen, depth, move, score, nodes}: recorded by tools/speed/record_figures.cpp\n");
  for (const char *fen : Positions) {
    long previous = -1;
    for (int depth = 1; depth <= 12; depth++) {
      HeadlessReset();
      RandomRange = 0;
      char reason[128];
      if (!LoadFen(fen, reason, sizeof reason)) {
        fprintf(stderr, "%s: %s\n", fen, reason);
        return 1;
      }
      MaxIterationDepth = int16_t(depth);
      MoveEntry move;
      int16_t score;
      ChooseComputerMove(sideToMove, plyCount, move, score, 2000000000);
      char text[5];
      CoordinateMove(move.fromFile, move.fromRank, move.toFile, move.toRank, text);
      printf("{\"%s\", %d, \"%s\", %d, %ld},\n", fen, depth, text, int(score), Nodes());
      // A deeper search would pass the budget, or it ends as this one did (a mate found).
      if (Nodes() > NodeBudget / 4 || Nodes() == previous) break;
      previous = Nodes();
    }
  }
  return 0;
}
