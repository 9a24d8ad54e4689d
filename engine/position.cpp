// The position and the per-ply move tables, shared by the whole program.
#include "engine/engine.h"

// LocateKings refills these two squares by scanning the board.
Square whiteKing, blackKing;
CastlingFlagSet CastlingFlags;
uint8_t EpFile[MaxPly + 2];
int16_t RunningScore;
PieceCode RecentMovers[9];

// Moves start at index 1, which leaves 0 free to mean "not found" in FindInMoveTable.
MoveEntry MoveTable[MaxPly + 2][MaxMoves + 1];
int16_t MoveCount[MaxPly + 2];
int16_t PlyBest[MaxPly + 2];

// Needs room for five chars, the closing zero included; 5, 2, 5, 4 gives "e2e4".
void CoordinateMove(int fromFile, int fromRank, int toFile, int toRank, char *out) {
  out[0] = char('a' + fromFile - 1);
  out[1] = char('0' + fromRank);
  out[2] = char('a' + toFile - 1);
  out[3] = char('0' + toRank);
  out[4] = 0;
}

// Accepts either case and returns 0 for a letter that matches no piece.
int PieceTypeOfLetter(char letter) {
  const char upper = letter >= 'a' && letter <= 'z' ? char(letter - 'a' + 'A') : letter;
  for (int type = King; type <= Pawn; type++)
    if (PieceLetters[type] == upper) return type;
  return 0;
}

int FindInMoveTable(int ply, int fromFile, int fromRank, int toFile, int toRank) {
  const MoveEntry wanted = {int8_t(fromFile), int8_t(fromRank), int8_t(toFile), int8_t(toRank), Quiet};
  for (int i = 1; i <= MoveCount[ply]; i++)
    if (SameSquares(MoveTable[ply][i], wanted)) return i;
  return 0;
}

// A text shorter than four characters fails at its terminating zero, before anything beyond it is
// read. Characters after the fourth are ignored, so "e7e8q" gives 5, 7, 5, 8. On failure move is
// left untouched.
bool ParseCoordinateMove(const char *text, MoveEntry &move) {
  for (int i = 0; i < 4; i++)
    if (text[i] < (i % 2 ? '1' : 'a') || text[i] > (i % 2 ? '8' : 'h')) return false;
  move = MoveEntry{int8_t(text[0] - 'a' + 1), int8_t(text[1] - '0'), int8_t(text[2] - 'a' + 1), int8_t(text[3] - '0'),
                   Quiet};
  return true;
}

// The rook squares are fixed: h1 to f1 and a1 to d1, h8 to f8 and a8 to d8.
static void ShiftRook(PieceCode king, int fromFile, int toFile) {
  const int home = king > 0 ? 1 : 8;
  board(fromFile, home) = 0;
  board(toFile, home) = king > 0 ? Rook : -Rook;
}

// A direction of 0 moves nothing.
void MoveCastlingRook(PieceCode king, int direction) {
  if (direction > 0) ShiftRook(king, 8, 6);
  if (direction < 0) ShiftRook(king, 1, 4);
}

// Undoes MoveCastlingRook when given the same king and direction.
void ReturnCastlingRook(PieceCode king, int direction) {
  if (direction > 0) ShiftRook(king, 6, 8);
  if (direction < 0) ShiftRook(king, 4, 1);
}

// A king missing from the board keeps its previous square.
void LocateKings() {
  for (int rank = 1; rank <= 8; rank++)
    for (int file = 1; file <= 8; file++) {
      if (board(file, rank) == King) whiteKing = {int8_t(file), int8_t(rank)};
      if (board(file, rank) == -King) blackKing = {int8_t(file), int8_t(rank)};
    }
}
