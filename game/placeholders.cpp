// Temporary stand-ins for operations that the main loop calls and later work provides:
// the clocks, the computer's turn, the new game with its board drawing, the cursor, the
// board's turning and the player's move entry. Every one is weak,
// so a real definition anywhere in the program replaces it without touching this file;
// delete each stand-in once its real operation has landed.
#include <cstring>

#include "game/game.h"
#include "ui/ui.h"

[[gnu::weak]] void ResetClocks() {
  computerRemaining = computerStart;
  playerRemaining = playerStart;
  SearchElapsed = 0;
}

[[gnu::weak]] void ChargePlayer() {}
[[gnu::weak]] void ChargeComputer() {}
[[gnu::weak]] void ComputerTurn() {}

// Only the hundredths are compared, so waits must stay below one second.
[[gnu::weak]] void WaitHundredths(uint16_t hundredths) {
  int start = GetTime().hundredths;
  int now;
  do {
    now = GetTime().hundredths;
    if (now < start) now += 100;
  } while (now - start < hundredths);
}

[[gnu::weak]] void NewGame() {
  moveNumber = 0;
  WriteGameHeader();
  SetStartPosition();
  cursorColumn = cursorRow = whiteAtBottom ? 1 : 8;
  playerIsWhite = true;
  ResetClocks();
}

[[gnu::weak]] void DrawCursor() {}

[[gnu::weak]] void TurnBoard() {
  whiteAtBottom = !whiteAtBottom;
  cursorColumn = int16_t(9 - cursorColumn);
  cursorRow = int16_t(9 - cursorRow);
}

[[gnu::weak]] void EnterPlayerMove() {}
