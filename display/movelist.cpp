// The move list on the right of the board: the last 24 move texts, the newest at the
// bottom in white.
#include <cstdio>

#include "display/display.h"

// Holds exactly what is on screen, because erasing a line means redrawing its stored text in
// black.
char MoveList[MoveListLines + 1][256];

static int LineY(int line) { return 50 + 15 * line; }

static void DrawLines(int first, int last, int colour) {
  SetColor(colour);
  for (int line = first; line <= last; line++) OutTextXY(525, LineY(line), MoveList[line]);
}

void AddMoveListLine(const char *text) {
  SetTextStyle(DefaultFont, HorizDir, 1);
  // Must precede the shift: once the strings have moved, the old pixels could no longer be
  // overdrawn.
  DrawLines(1, MoveListLines, ColourBlack);
  for (int line = 1; line < MoveListLines; line++)
    snprintf(MoveList[line], sizeof MoveList[line], "%s", MoveList[line + 1]);
  snprintf(MoveList[MoveListLines], sizeof MoveList[MoveListLines], "%s", text);
  DrawLines(1, MoveListLines - 1, ColourLightGrey);
  DrawLines(MoveListLines, MoveListLines, ColourWhite);
  SetTextStyle(DefaultFont, HorizDir, 2);
}

void ClearMoveList() {
  SetTextStyle(DefaultFont, HorizDir, 1);
  DrawLines(1, MoveListLines, ColourBlack);
  for (int line = 1; line <= MoveListLines; line++) snprintf(MoveList[line], sizeof MoveList[line], " ");
  // Restores the resting text size, as DrawTextAt does.
  SetTextStyle(DefaultFont, HorizDir, 2);
}
