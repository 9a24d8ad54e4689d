// The engine as the browser page runs it, for the benchmark (tools/web/bench.mjs): the
// page's build and backend, its canvas shown (so the search yields to the browser as in
// play), and the bench's positions searched as `vgachess-uci bench` searches them. The
// figures go to the console.
#include <chrono>
#include <cstdio>

#include "game/game.h"
#include "platform/platform.h"

namespace {

void Ignore(int, const MoveEntry &, int16_t, int64_t) {}
void Refused(int number, const char *reason) { printf("bench position %d refused: %s\n", number, reason); }

}  // namespace

int main() {
  InitGraph();
  const auto start = std::chrono::steady_clock::now();
  const int64_t nodes = SearchBenchPositions(BenchDepth, Ignore, Refused);
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  if (nodes < 0) return 1;
  printf("Nodes searched: %lld\nTime (ms): %.0f\nNodes/second: %.0f\n", (long long)nodes, ms, nodes * 1000 / ms);
  CloseGraph();
  return 0;
}
