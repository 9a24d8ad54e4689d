// The board's cells and the bits kept beside them.
#include <cstring>

#include "engine/engine.h"

BoardState boardState;

void BoardState::ClearBoard() {
  memset(cells_, 0, sizeof cells_);
  memset(holding_, 0, sizeof holding_);
  holding_[6] = ~uint64_t(0);
}

void BoardState::SetBoard(const PieceCode (&cells)[64]) {
  ClearBoard();
  for (int i = 0; i < 64; i++) PutPiece(i, cells[i]);
}
