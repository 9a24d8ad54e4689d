// How a game ends: its words for each way, and the draws the rules of chess know that the
// game can find in its own position and history.
#include "game/game.h"

const GameEndWords GameEnds[GameEndCount] = {
    {"", "*"},
    {"White mates", "1-0"},
    {"Black mates", "0-1"},
    {"Stalemate", "1/2-1/2"},
    {"White's flag fell", "0-1"},
    {"Black's flag fell", "1-0"},
    {"Draw by repetition", "1/2-1/2"},
    {"Draw by the fifty-move rule", "1/2-1/2"},
    {"Draw by insufficient material", "1/2-1/2"},
};

namespace {

constexpr int FiftyMoves = 100;  // half-moves without a capture or a pawn move

// Neither side can ever mate: the kings alone, or a king with one knight or one bishop
// against the bare king.
bool TooLittleMaterial() {
  int minorPieces = 0;
  for (int square = 0; square < 64; square++) {
    const int type = PieceType(BoardCells[square]);
    if (type == 0 || type == King) continue;
    if ((type != Knight && type != Bishop) || ++minorPieces > 1) return false;
  }
  return true;
}

}  // namespace

GameEnd DrawInPosition() {
  if (TimesReached() >= 3) return DrawByRepetition;
  if (HalfMoveClock >= FiftyMoves) return DrawByFiftyMoves;
  if (TooLittleMaterial()) return DrawByMaterial;
  return NotEnded;
}

GameEnd EndWithoutMoves() {
  if (MoveCount[1] == StalemateStatus) return Stalemate;
  return sideToMove == White ? BlackMates : WhiteMates;
}
