// Perft: counts the leaf nodes of the legal move tree, with the engine's generator and
// the game-level move, restoring the saved game state exactly after every move. The
// last level is counted in bulk from MoveCount, without making its moves.

#include "game/game.h"

bool PerftAbandoned;

// The game level leaves the king squares to the main loop's board scan; a king move
// is the only move that changes them, so perft follows it directly.
static void PlayMove(const MoveEntry &m) {
  const PieceCode p = board(m.fromFile, m.fromRank);
  ApplyGameMove(m.fromFile, m.fromRank, m.toFile, m.toRank, Queen);
  if (p == King) whiteKing = {m.toFile, m.toRank};
  if (p == -King) blackKing = {m.toFile, m.toRank};
}

// The game position's en-passant file lives in EpFile[1]; each level generates at its
// own ply so that the tables of the levels above stay intact.
static void GenerateAt(int ply) {
  EpFile[ply] = EpFile[1];
  GenerateMoves(sideToMove, ply);
}

static uint64_t PerftAt(int depth, int ply) {
  GenerateAt(ply);
  const int count = MoveCount[ply];
  if (count < 1) return 0;
  if (depth == 1) return uint64_t(count);
  uint64_t nodes = 0;
  GameSnapshot saved;
  SaveGame(saved);
  for (int i = 1; i <= count; i++) {
    PlayMove(MoveTable[ply][i]);
    nodes += PerftAt(depth - 1, ply + 1);
    RestoreGame(saved);
    if (PerftAbandoned) break;  // the count is incomplete anyway
  }
  return nodes;
}

uint64_t Perft(int depth) {
  PerftAbandoned = false;
  if (depth < 1) return 1;
  if (depth > MaxPly) depth = MaxPly;
  return PerftAt(depth, 1);  // every move is taken back with the saved state
}

uint64_t PerftDivide(int depth, void (*report)(const char *move, uint64_t nodes)) {
  PerftAbandoned = false;
  if (depth < 1) return 1;
  if (depth > MaxPly) depth = MaxPly;
  GenerateAt(1);
  const int count = MoveCount[1];
  uint64_t total = 0;
  GameSnapshot saved;
  SaveGame(saved);
  for (int i = 1; i <= count; i++) {
    const MoveEntry m = MoveTable[1][i];
    PlayMove(m);
    const uint64_t nodes = depth == 1 ? 1 : PerftAt(depth - 1, 2);
    RestoreGame(saved);
    if (PerftAbandoned) break;  // this move's count is a part of it
    char text[6];
    CoordinateMove(m.fromFile, m.fromRank, m.toFile, m.toRank, text);
    if (m.kind == Promotion) {
      text[4] = 'q';
      text[5] = 0;
    }
    report(text, nodes);
    total += nodes;
  }
  return total;
}
