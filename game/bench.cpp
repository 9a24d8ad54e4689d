// The bench's positions and their fixed-depth searches. The total node count is the
// search's signature: it changes only when the search's behaviour changes.
#include "engine/engine.h"
#include "game/game.h"

namespace {

// Openings, middlegames and endings, with castling rights, en-passant chances and
// promotions for both sides.
const char *const BenchPositions[] = {
    "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
    "rnbqkbnr/ppp1p1pp/8/3pPp2/8/8/PPPP1PPP/RNBQKBNR w KQkq f6 0 3",
    "rnbqkbnr/pppp1ppp/8/8/3Pp3/5N2/PPP1PPPP/RNBQKB1R b KQkq d3 0 3",
    "r1bqkb1r/pp2pppp/2np1n2/8/3NP3/2N5/PPP2PPP/R1BQKB1R w KQkq - 2 6",
    "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
    "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1",
    "rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8",
    "r4rk1/1pp1qppp/p1np1n2/2b1p1B1/2B1P1b1/P1NP1N2/1PP1QPPP/R4RK1 w - - 0 10",
    "r1bq1rk1/ppp2ppp/2np1n2/2b1p3/2B1P3/2NP1N2/PPP2PPP/R1BQ1RK1 b - - 0 7",
    "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1",
    "6k1/5ppp/8/8/8/8/5PPP/3R2K1 w - - 0 1",
    "8/P7/8/8/8/8/6kp/4K3 w - - 0 1",
    "8/8/8/4k3/8/8/8/4K2Q w - - 0 1",
};

}  // namespace

int64_t SearchBenchPositions(int depth, void (*report)(int number, const MoveEntry &move, int16_t score, int64_t nodes),
                             void (*refused)(int number, const char *reason)) {
  if (depth < 1 || depth > LastIteration) depth = BenchDepth;
  const int16_t savedRange = RandomRange, savedDepth = MaxIterationDepth;
  const int16_t savedLevel = StrengthLevel;
  RandomRange = 0;
  StrengthLevel = 0;  // full strength: a level's random choices would change the count
  MaxIterationDepth = int16_t(depth);
  int64_t totalNodes = 0;
  int number = 0;
  for (const char *fen : BenchPositions) {
    char reason[128];
    number++;
    if (!LoadFen(fen, reason, sizeof reason)) {
      refused(number, reason);
      totalNodes = -1;
      break;
    }
    MoveEntry move;
    int16_t score;
    ChooseComputerMove(sideToMove, plyCount, move, score, 2000000000);
    const int64_t nodes = 100 * int64_t(NodeHundreds) + NodeUnits;
    totalNodes += nodes;
    report(number, move, score, nodes);
  }
  RandomRange = savedRange;
  MaxIterationDepth = savedDepth;
  StrengthLevel = savedLevel;
  return totalNodes;
}
