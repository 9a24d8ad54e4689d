// The texts beside the board that the game control owns: the two clocks with their
// labels, the end-of-game notice, and under the board the end's words and the sign that
// the computer is thinking.
#include <cstdio>
#include <cstring>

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

static int BoardMiddle() { return boardLeft + 200; }

void DrawEndText(const char *text, int colour) {
  const int width = 16 * int(strlen(text));
  DrawTextAt(TextSpot{int16_t(BoardMiddle() - width / 2), EndTextTop, 2}, colour, text);
}

static const char *const ThinkingWords = "Thinking - Space: move now";
constexpr int ThinkingDotSize = 6;
constexpr int ThinkingDotGap = 6;  // between the dot and the words

// The dot and the words side by side, centred under the board.
static int ThinkingSignLeft() {
  return BoardMiddle() - (ThinkingDotSize + ThinkingDotGap + 8 * int(strlen(ThinkingWords))) / 2;
}

static void DrawThinkingDot(int colour) {
  SetColor(colour);
  const int left = ThinkingSignLeft(), top = ThinkingSignTop + 1;
  for (int y = top; y < top + ThinkingDotSize; y++) Line(left, y, left + ThinkingDotSize - 1, y);
}

static TextSpot ThinkingWordsSpot() {
  return TextSpot{int16_t(ThinkingSignLeft() + ThinkingDotSize + ThinkingDotGap), ThinkingSignTop, 1};
}

void DrawThinkingSign(bool dotShown) {
  DrawThinkingDot(dotShown ? ColourYellow : ColourBlack);
  DrawTextAt(ThinkingWordsSpot(), ColourLightGrey, ThinkingWords);
}

void EraseThinkingSign() {
  DrawThinkingDot(ColourBlack);
  EraseTextAt(ThinkingWordsSpot(), ThinkingWords);
}
