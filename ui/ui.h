// Display and input: the screen layout and board drawing, the piece figures, the
// player's move entry and the new game.
#pragma once
#include <cstdint>

#include "engine/engine.h"

extern int16_t boardLeft, boardTop;                     // the board's top-left grid corner (120, 40)
extern int16_t darkSquareColour, lightSquareColour;     // 8 and 7
extern bool whiteAtBottom;                              // White's first rank at the bottom
extern int16_t cursorColumn, cursorRow;                 // cursor cell, column from the left, row from the bottom

void DrawBoardGrid();
void DrawMenuBar();

// The cursor frame in the cursor's cell, the board turned (F3), the player's move (Enter or
// a cursor key), and a fresh game with its record header.
void DrawCursor();
void TurnBoard();
void EnterPlayerMove();
void NewGame();
