// The texts beside the board that the game control owns: the two clocks with their
// labels and the end-of-game notice.
#include <cstdio>

#include "display/display.h"

void DrawTextAt(const TextSpot &spot, int colour, const char *text) {
  SetTextStyle(DefaultFont, HorizDir, spot.size);
  SetColor(colour);
  OutTextXY(spot.x, spot.y, text);
  SetTextStyle(DefaultFont, HorizDir, 2);
}

void ShowClockText(char *field, const TextSpot &spot, const char *text) {
  EraseTextAt(spot, field);
  snprintf(field, ClockTextSize, "%s", text);
  DrawTextAt(spot, ColourLightGrey, field);
}

void DrawClockLabels() {
  const TextSpot labels[2] = {{0, 75, 1}, {0, 425, 1}};
  for (const TextSpot &label : labels) DrawTextAt(label, ColourLightGrey, "seconds left");
}

void DrawGameOver(int colour) {
  DrawTextAt(TextSpot{20, 220, 2}, colour, " GAME");
  DrawTextAt(TextSpot{20, 250, 2}, colour, " OVER");
}
