// `vgachess-uci bench [depth]`: the bench's fixed positions searched to a fixed depth with
// no random bias (game/bench.cpp), each with its move, and the total with the time taken.
#include <cstdio>
#include <cstdlib>

#include "engine/engine.h"
#include "game/game.h"
#include "uci/uci.h"

namespace {

void SayPosition(int number, const MoveEntry &move, int16_t score, int64_t nodes) {
  char text[5];
  CoordinateMove(move.fromFile, move.fromRank, move.toFile, move.toRank, text);
  Say("position %2d: %s score %d nodes %lld", number, text, int(score), (long long)nodes);
}

void SayRefused(int number, const char *reason) { Say("bench position %d refused: %s", number, reason); }

}  // namespace

int RunBench(int depth) {
  InputMode = InputIdle;
  const int64_t start = MonotonicMs();
  const int64_t totalNodes = SearchBenchPositions(depth, SayPosition, SayRefused);
  if (totalNodes < 0) return 1;
  const int64_t elapsed = MonotonicMs() - start;
  Say("%s", "");
  Say("Nodes searched: %lld", (long long)totalNodes);
  Say("Time (ms): %lld", (long long)elapsed);
  Say("Nodes/second: %lld", (long long)(totalNodes * 1000 / (elapsed > 0 ? elapsed : 1)));
  return 0;
}
