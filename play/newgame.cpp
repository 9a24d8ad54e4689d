// A fresh game from the standard position, for the first game and for every F1: what the
// last game left is cleared, the record gets the new game's header, the move list is
// emptied, the pieces are drawn, the cursor goes on a1 and the human gets White.
#include "play/play.h"

// The board orientation, the sound and the time control stay as they were; gameOver is the
// main loop's to reset.
void NewGame() {
  gameNumber++;
  ForgetEndOfGame(false);  // the last game's end, said under the board
  EraseNodeText();
  WriteGameHeader();
  ClearMoveList();
  // The standard position with a fresh game's state: no recent movers, White to move, the
  // kings on e1 and e8, every EpFile empty, no castling flag, the counters 0, the history
  // and MoveHistory empty. Nothing between here and the clocks reads any of it but the
  // board, so setting it all at once changes nothing that can be seen.
  StartNewGame();
  for (int file = 1; file <= 8; file++)
    for (int rank = 1; rank <= 8; rank++) DrawSquare(file, rank, board(file, rank));
  PlaceCursorOn(1, 1);  // not drawn: the main loop draws it before it reads a key
  playerIsWhite = true;
  ResetClocks();
}
