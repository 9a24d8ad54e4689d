// The board's place on the screen, its grid and the function-key captions above it.
#include "ui/platform.h"
#include "ui/ui.h"

int16_t boardLeft = 120, boardTop = 40;
int16_t darkSquareColour = ColourDarkGrey, lightSquareColour = ColourLightGrey;
bool whiteAtBottom = true;
int16_t cursorColumn = 1, cursorRow = 1;

// Each cell's outline is drawn from its bottom-right corner, so neighbouring cells share
// their grid lines.
void DrawBoardGrid() {
  SetColor(ColourWhite);
  for (int column = 1; column <= 8; column++)
    for (int row = 1; row <= 8; row++) {
      MoveTo(boardLeft + 50 * column, boardTop + 50 * row);
      LineRel(-50, 0);
      LineRel(0, -50);
      LineRel(50, 0);
      LineRel(0, 50);
    }
}

void DrawMenuBar() {
  SetTextStyle(DefaultFont, HorizDir, 1);
  SetColor(ColourLightGrey);
  OutTextXY(163, 5, "  New         Switch      Turn        Sound       ");
  OutTextXY(163, 15, "  game        sides       board       on/off      ");
  SetTextStyle(DefaultFont, HorizDir, 2);
  SetColor(ColourGreen);
  OutTextXY(146, 6, "F1    F2    F3    F4 ");
}
