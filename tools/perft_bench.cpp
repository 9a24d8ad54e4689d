// vgachess-perft: the speed of the move generator, as perft leaf nodes per second and
// generator calls per second.
//
//   vgachess-perft                  the start position at depth 6, Kiwipete at depth 5 and
//                                   position 3 at depth 7
//   vgachess-perft DEPTH [FEN]      one position (the start position without a FEN)
//
// tools/speed/speed.py compares the protocol front end's perft with Stockfish's.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/engine.h"
#include "game/game.h"
#include "platform/headless/headless.h"

namespace {

const char *const StartFen = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";
const char *const KiwipeteFen = "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1";
const char *const Position3Fen = "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1";

int64_t Generations() { return int64_t(NodeHundreds) * 100 + NodeUnits; }

bool Run(const char *name, const char *fen, int depth) {
  char reason[128];
  if (!LoadFen(fen, reason, sizeof reason)) {
    fprintf(stderr, "bad FEN: %s\n", reason);
    return false;
  }
  const int64_t callsBefore = Generations();
  const auto start = std::chrono::steady_clock::now();
  const uint64_t nodes = Perft(depth);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const int64_t calls = Generations() - callsBefore;
  printf("%-10s depth %d  nodes %llu  ms %.0f  nodes/s %.0f  generations/s %.0f\n", name, depth,
         (unsigned long long)nodes, seconds * 1000, nodes / seconds, calls / seconds);
  return true;
}

}  // namespace

int main(int argc, char **argv) {
  HeadlessReset();  // no keys, a still clock: NodeTick's checks cost nothing and stop nothing
  if (argc > 1) {
    const int depth = atoi(argv[1]);
    if (depth < 1 || depth > MaxPly) {
      fprintf(stderr, "usage: vgachess-perft [DEPTH [FEN]]\n");
      return 2;
    }
    return Run(argc > 2 ? "position" : "startpos", argc > 2 ? argv[2] : StartFen, depth) ? 0 : 1;
  }
  const bool ok = Run("startpos", StartFen, 6) && Run("kiwipete", KiwipeteFen, 5) && Run("position3", Position3Fen, 7);
  return ok ? 0 : 1;
}
