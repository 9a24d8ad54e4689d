// A search line as moves of the game: the engine's lines are replayed at the game level,
// which follows the castling rights move by move, as the search does not.
#include "game/game.h"

void CoordinateMoveOnBoard(const MoveEntry &m, char *out) {
  CoordinateMove(m.fromFile, m.fromRank, m.toFile, m.toRank, out);
  const PieceCode moving = board(m.fromFile, m.fromRank);
  if ((moving == Pawn && m.toRank == 8) || (moving == -Pawn && m.toRank == 1)) {
    out[4] = 'q';
    out[5] = 0;
  }
}

static bool OnBoard(int file, int rank) { return file >= 1 && file <= 8 && rank >= 1 && rank <= 8; }

// Whether the game's castling rights allow the king `moving` to castle in `direction`:
// the search generates a castling from the flags of the root position, also after the
// line's own king or rook has moved.
static bool CastlingAllowed(PieceCode moving, int direction) {
  const CastlingFlagSet &f = CastlingFlags;
  if (moving > 0) return !f.whiteKingMoved && !(direction > 0 ? f.h1Touched : f.a1Touched);
  return !f.blackKingMoved && !(direction > 0 ? f.h8Touched : f.a8Touched);
}

static bool Playable(const MoveEntry &m) {
  if (!OnBoard(m.fromFile, m.fromRank) || !OnBoard(m.toFile, m.toRank)) return false;
  const PieceCode moving = board(m.fromFile, m.fromRank);
  if (moving == 0 || (moving > 0) != (sideToMove != 0)) return false;
  const int direction = PieceType(moving) == King ? CastlingDirection(m.fromFile, m.toFile) : 0;
  return direction == 0 || CastlingAllowed(moving, direction);
}

int PlayableLine(const MoveEntry *line, int length, char (*texts)[6]) {
  static GameSnapshot saved;
  SaveGame(saved);
  int playable = 0;
  for (; playable < length && Playable(line[playable]); playable++) {
    const MoveEntry &m = line[playable];
    CoordinateMoveOnBoard(m, texts[playable]);
    ApplyGameMove(m.fromFile, m.fromRank, m.toFile, m.toRank, Queen);
  }
  RestoreGame(saved);
  return playable;
}
