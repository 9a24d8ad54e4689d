// Perft: counts the leaf nodes of the legal move tree with the engine's generator and
// the game-level move. Below the root only what generation reads is kept and put back
// (the board, the king squares, the castling flags, the en-passant file); the root
// restores the whole game state. The last level is counted by CountMoves, without
// storing its moves or making them.

#include "game/game.h"

bool PerftAbandoned;

namespace {

// What a move below the root changes that the generator reads.
struct PositionState {
  BoardState board;
  Square whiteKingSquare, blackKingSquare;
  CastlingFlagSet flags;
  uint8_t epFile;
};

void SavePosition(PositionState &s) {
  s.board = boardState;
  s.whiteKingSquare = whiteKing;
  s.blackKingSquare = blackKing;
  s.flags = CastlingFlags;
  s.epFile = EpFile[1];
}

void RestorePosition(const PositionState &s) {
  boardState = s.board;
  whiteKing = s.whiteKingSquare;
  blackKing = s.blackKingSquare;
  CastlingFlags = s.flags;
  EpFile[1] = s.epFile;
}

// The game level leaves the king squares to the main loop's board scan; a king move
// is the only move that changes them, so perft follows it directly.
void FollowKing(PieceCode moving, const MoveEntry &m) {
  if (moving == King) whiteKing = {m.toFile, m.toRank};
  if (moving == -King) blackKing = {m.toFile, m.toRank};
}

void PlayGameMove(const MoveEntry &m) {
  FollowKing(ApplyGameMove(m.fromFile, m.fromRank, m.toFile, m.toRank, Queen).moving, m);
}

// The game position's en-passant file lives in EpFile[1]; each level generates at its
// own ply so that the tables of the levels above stay intact.
void GenerateAt(Side side, int ply) {
  EpFile[ply] = EpFile[1];
  GenerateMoves(side, ply);
}

uint64_t PerftAt(Side side, int depth, int ply) {
  if (depth == 1) {
    EpFile[ply] = EpFile[1];
    const int count = CountMoves(side, ply);
    return count > 0 ? uint64_t(count) : 0;
  }
  GenerateAt(side, ply);
  const int count = MoveCount[ply];
  uint64_t nodes = 0;
  PositionState saved;
  SavePosition(saved);
  const Side other = side ? Black : White;
  for (int i = 1; i <= count; i++) {
    const MoveEntry &m = MoveTable[ply][i];
    FollowKing(MoveOnBoard(m.fromFile, m.fromRank, m.toFile, m.toRank, Queen).moving, m);
    nodes += PerftAt(other, depth - 1, ply + 1);
    RestorePosition(saved);
    if (PerftAbandoned) break;  // the count is incomplete anyway
  }
  return nodes;
}

}  // namespace

uint64_t Perft(int depth) {
  PerftAbandoned = false;
  if (depth < 1) return 1;
  if (depth > MaxPly) depth = MaxPly;
  static GameSnapshot saved;
  SaveGame(saved);
  const uint64_t nodes = PerftAt(sideToMove, depth, 1);
  RestoreGame(saved);
  return nodes;
}

uint64_t PerftDivide(int depth, void (*report)(const char *move, uint64_t nodes)) {
  PerftAbandoned = false;
  if (depth < 1) return 1;
  if (depth > MaxPly) depth = MaxPly;
  GenerateAt(sideToMove, 1);
  const int count = MoveCount[1];
  uint64_t total = 0;
  static GameSnapshot saved;
  SaveGame(saved);
  for (int i = 1; i <= count; i++) {
    const MoveEntry m = MoveTable[1][i];
    PlayGameMove(m);
    const uint64_t nodes = depth == 1 ? 1 : PerftAt(sideToMove, depth - 1, 2);
    RestoreGame(saved);
    if (PerftAbandoned) break;  // this move's count is a part of it
    char text[6];
    CoordinateMoveOnBoard(m, text);
    report(text, nodes);
    total += nodes;
  }
  return total;
}
