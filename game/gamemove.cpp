// Applying a move at the game level, as the computer's turn and the player's move
// entry both do: castling, promotion and en passant are handled here, and the game
// bookkeeping (flags, en-passant file, counters, history) follows the move. The king
// squares are not updated; the main loop re-derives them from the board.
#include <cstdint>
#include <cstring>

#include "game/game.h"

static void PushRecentMover(PieceCode code) {
  for (int i = 8; i >= 2; i--) RecentMovers[i] = RecentMovers[i - 1];
  RecentMovers[1] = code;
}

static bool IsSquare(int file, int rank, int squareFile, int squareRank) {
  return file == squareFile && rank == squareRank;
}

// A move that starts or ends on a corner ends castling on that side for good.
static void TouchCorners(int fromFile, int fromRank, int toFile, int toRank) {
  if (IsSquare(fromFile, fromRank, 1, 1) || IsSquare(toFile, toRank, 1, 1)) CastlingFlags.a1Touched = true;
  if (IsSquare(fromFile, fromRank, 8, 1) || IsSquare(toFile, toRank, 8, 1)) CastlingFlags.h1Touched = true;
  if (IsSquare(fromFile, fromRank, 1, 8) || IsSquare(toFile, toRank, 1, 8)) CastlingFlags.a8Touched = true;
  if (IsSquare(fromFile, fromRank, 8, 8) || IsSquare(toFile, toRank, 8, 8)) CastlingFlags.h8Touched = true;
}

void SaveGame(GameSnapshot &s) {
  memcpy(s.cells, BoardCells, sizeof s.cells);
  s.side = sideToMove;
  s.whiteKingSquare = whiteKing;
  s.blackKingSquare = blackKing;
  s.flags = CastlingFlags;
  memcpy(s.epFile, EpFile, sizeof s.epFile);
  memcpy(s.recentMovers, RecentMovers, sizeof s.recentMovers);
  s.plies = plyCount;
  s.moves = moveNumber;
  s.halfMoves = HalfMoveClock;
  memcpy(s.bookHistory, MoveHistory, strlen(MoveHistory) + 1);
  CopyHistory(s.history, gameHistory);
}

void RestoreGame(const GameSnapshot &s) {
  boardState.SetBoard(s.cells);
  sideToMove = s.side;
  whiteKing = s.whiteKingSquare;
  blackKing = s.blackKingSquare;
  CastlingFlags = s.flags;
  memcpy(EpFile, s.epFile, sizeof EpFile);
  memcpy(RecentMovers, s.recentMovers, sizeof RecentMovers);
  plyCount = s.plies;
  moveNumber = s.moves;
  HalfMoveClock = s.halfMoves;
  memcpy(MoveHistory, s.bookHistory, strlen(s.bookHistory) + 1);
  CopyHistory(gameHistory, s.history);
}

AppliedMove MoveOnBoard(int fromFile, int fromRank, int toFile, int toRank, int promotionPiece) {
  AppliedMove applied = {};
  const PieceCode p = board(fromFile, fromRank);
  const PieceCode t = board(toFile, toRank);
  applied.moving = p;
  applied.captured = t;
  applied.separator = t != 0 ? 'x' : '-';
  if (p == King) CastlingFlags.whiteKingMoved = true;
  if (p == -King) CastlingFlags.blackKingMoved = true;
  TouchCorners(fromFile, fromRank, toFile, toRank);

  board(fromFile, fromRank) = 0;
  board(toFile, toRank) = p;
  if (p == Pawn && toRank == 8) board(toFile, toRank) = PieceCode(promotionPiece);
  if (p == -Pawn && toRank == 1) board(toFile, toRank) = PieceCode(-promotionPiece);

  EpFile[1] = NoEpFile;
  if ((p == Pawn && toRank - fromRank == 2) || (p == -Pawn && fromRank - toRank == 2)) EpFile[1] = uint8_t(fromFile);

  // En passant: a pawn moving diagonally onto an empty square took the pawn beside it.
  if ((p == Pawn || p == -Pawn) && toFile != fromFile && t == 0) {
    board(toFile, fromRank) = 0;
    applied.separator = 'x';
    applied.enPassant = true;
  }
  // A king that moves two files takes its rook along; the rook squares are fixed.
  const int direction = PieceType(p) == King ? CastlingDirection(fromFile, toFile) : 0;
  MoveCastlingRook(p, direction);
  applied.castling = direction != 0;
  return applied;
}

AppliedMove ApplyGameMove(int fromFile, int fromRank, int toFile, int toRank, int promotionPiece) {
  const AppliedMove applied = MoveOnBoard(fromFile, fromRank, toFile, toRank, promotionPiece);
  const PieceCode p = applied.moving;
  if (p < Pawn && p > -Pawn) PushRecentMover(p);
  if (p > 0 && moveNumber < INT16_MAX) moveNumber++;
  // The counters stop at their largest value rather than wrap to a negative count,
  // which would bring the opening phase back in a very long game.
  if (plyCount < INT16_MAX) plyCount++;
  const bool resetsClock = p == Pawn || p == -Pawn || applied.captured != 0;
  HalfMoveClock = resetsClock ? 0 : int16_t(HalfMoveClock < 9999 ? HalfMoveClock + 1 : 9999);
  sideToMove = sideToMove ? Black : White;
  char coordinate[5];
  CoordinateMove(fromFile, fromRank, toFile, toRank, coordinate);
  AppendToHistory(coordinate);
  KeepPlayedMove(fromFile, fromRank, toFile, toRank, promotionPiece);
  return applied;
}
