// The player's clicks and taps: a press on a square does what moving the cursor there and
// pressing Enter would do, and a release on another square than its press (a drag) does
// the same there, so a move is two taps, two clicks or one drag. The first choice of an
// entry must be one of the pieces of the side to move; what chooses nothing is ignored.
#include "play/play.h"

Cell pressedCell;

static bool SameCell(Cell a, Cell b) { return a.column == b.column && a.row == b.row; }

static bool HoldsPieceToMove(Square square) {
  const PieceCode piece = board(square.file, square.rank);
  return sideToMove == White ? piece > 0 : piece < 0;
}

// A release chooses only the end of a drag: after a press that chose a square, in another cell.
static bool ChoosesByRelease(Cell cell) {
  const bool dragged = pressedCell.column != 0 && !SameCell(cell, pressedCell);
  pressedCell = NoPressedCell;
  return dragged;
}

bool ChooseSquareByPointer(bool choosingFrom) {
  Cell cell;
  const bool onBoard = CellAtPoint(pointerPoint.x, pointerPoint.y, cell);
  if (commandKey == KeyPointerUp) {
    if (!ChoosesByRelease(cell) || !onBoard) return false;
  } else {
    pressedCell = NoPressedCell;
    if (!onBoard || (choosingFrom && !HoldsPieceToMove(SquareInCell(cell)))) return false;
    pressedCell = cell;
  }
  const Square square = SquareInCell(cell);
  EraseCursor();
  PlaceCursorOn(square.file, square.rank);
  DrawCursor();
  return true;
}

void EnterMoveByPointer() {
  if (!ChooseSquareByPointer(true)) return;
  commandKey = KeyEnter;
  EnterPlayerMove();
}
