// `vgachess-uci bench [depth]`: a fixed set of positions searched to a fixed depth with
// no random bias. The total node count is the search's signature: it changes only when
// the search's behaviour changes.
#include <cstdio>
#include <cstdlib>

#include "engine/engine.h"
#include "game/game.h"
#include "uci/uci.h"

namespace {

constexpr int BenchDepth = 6;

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

int RunBench(int depth) {
  if (depth < 1 || depth > 26) depth = BenchDepth;
  const int16_t savedRange = RandomRange, savedDepth = MaxIterationDepth;
  RandomRange = 0;
  MaxIterationDepth = int16_t(depth);
  InputMode = InputIdle;
  int64_t totalNodes = 0;
  const int64_t start = MonotonicMs();
  int number = 0;
  for (const char *fen : BenchPositions) {
    char reason[128];
    number++;
    if (!LoadFen(fen, reason, sizeof reason)) {
      Say("bench position %d refused: %s", number, reason);
      return 1;
    }
    MoveEntry move;
    int16_t score;
    ChooseComputerMove(sideToMove, move, score, 2000000000);
    const int64_t nodes = 100 * int64_t(NodeHundreds) + NodeUnits;
    totalNodes += nodes;
    char text[5];
    CoordinateMove(move.fromFile, move.fromRank, move.toFile, move.toRank, text);
    Say("position %2d: %s score %d nodes %lld", number, text, int(score), (long long)nodes);
  }
  const int64_t elapsed = MonotonicMs() - start;
  RandomRange = savedRange;
  MaxIterationDepth = savedDepth;
  Say("%s", "");
  Say("Nodes searched: %lld", (long long)totalNodes);
  Say("Time (ms): %lld", (long long)elapsed);
  Say("Nodes/second: %lld", (long long)(totalNodes * 1000 / (elapsed > 0 ? elapsed : 1)));
  return 0;
}
