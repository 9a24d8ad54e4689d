// What follows a move applied at the game level, for the computer's and the human's moves
// alike: the squares it changed are redrawn (its text goes to the record and the move list
// in record.cpp).
#include <cstring>
#include <initializer_list>

#include "play/play.h"

void KeepBoard(BoardCopy &copy) { memcpy(copy.cells, BoardCells, sizeof copy.cells); }

// Besides its own two squares a move changes at most the square of a pawn taken en passant,
// or the two squares of a castling rook. Those it emptied are drawn before those it filled,
// so the rook's corner comes before its new square.
static void RedrawOtherChangedSquares(const BoardCopy &before, int fromFile, int fromRank, int toFile, int toRank) {
  for (const bool emptied : {true, false})
    for (int file = 1; file <= 8; file++)
      for (int rank = 1; rank <= 8; rank++) {
        const PieceCode now = board(file, rank);
        if (now == before.cells[(file - 1) * 8 + (rank - 1)] || (now == 0) != emptied) continue;
        if ((file == fromFile && rank == fromRank) || (file == toFile && rank == toRank)) continue;
        DrawSquare(file, rank, now);
      }
}

void RedrawMoveSquares(const BoardCopy &before, int fromFile, int fromRank, int toFile, int toRank) {
  RedrawOtherChangedSquares(before, fromFile, fromRank, toFile, toRank);
  DrawSquare(fromFile, fromRank, board(fromFile, fromRank));
  DrawSquare(toFile, toRank, board(toFile, toRank));
}
