// Temporary stand-ins for operations that the main loop calls and later work provides:
// the new game and the player's move entry. Every one is weak, so a real definition
// anywhere in the program replaces it without touching this file; delete each stand-in
// once its real operation has landed.
#include <cstring>

#include "play/play.h"

[[gnu::weak]] void NewGame() {
  moveNumber = 0;
  WriteGameHeader();
  ClearMoveList();
  SetStartPosition();
  for (int file = 1; file <= 8; file++)
    for (int rank = 1; rank <= 8; rank++) DrawSquare(file, rank, board(file, rank));
  cursorColumn = cursorRow = whiteAtBottom ? 1 : 8;
  playerIsWhite = true;
  ResetClocks();
}

[[gnu::weak]] void EnterPlayerMove() {}
[[gnu::weak]] int ChoosePromotion() { return Queen; }
