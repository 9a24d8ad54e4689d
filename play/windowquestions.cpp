// A start-up question asked in the window, for a game started without a console (from a
// menu or a file manager): the console's prompt in the window's top left corner, as a
// console shows it, and the answer typed after it with the characters a number is written
// with, Backspace and Enter.
#include <cstdio>
#include <cstring>

#include "play/play.h"

constexpr int QuestionTextSize = 1;     // the console's 8x8 cells
constexpr int QuestionLineHeight = 16;  // the console's lines
constexpr int QuestionColumns = ScreenWidth / (8 * QuestionTextSize);
constexpr uint8_t KeyBackspace = 8;

static bool IsAnswerCharacter(uint8_t key) { return (key >= '0' && key <= '9') || key == '.' || key == '-'; }

// The answer typed so far with the cursor after it; in colour 0 it is erased.
static void DrawAnswer(int x, int y, const char *answer, bool cursor, int colour) {
  char shown[QuestionColumns + 2];
  snprintf(shown, sizeof shown, "%s%s", answer, cursor ? "_" : "");
  SetColor(colour);
  OutTextXY(x, y, shown);
}

// Blank answers are not taken, as the console skips empty lines. Esc or a close of the
// window ends the program there, as it does during a game.
void ReadWindowAnswer(int line, const char *prompt, char *answer, int answerSize) {
  SetTextStyle(DefaultFont, HorizDir, QuestionTextSize);
  const int y = line * QuestionLineHeight;
  SetColor(ColourLightGrey);
  OutTextXY(0, y, prompt);
  const int promptColumns = int(strlen(prompt));
  const int x = promptColumns * 8 * QuestionTextSize;
  int limit = QuestionColumns - promptColumns - 1;  // the cursor stays on the line
  if (limit > answerSize - 1) limit = answerSize - 1;
  int length = 0;
  answer[0] = '\0';
  for (;;) {
    DrawAnswer(x, y, answer, true, ColourLightGrey);
    const uint8_t key = ReadKey();
    if (key == KeyExtended) {
      ReadKey();  // a function or cursor key, of no use here
      continue;
    }
    if (key == KeyEsc) EndOnWindowClose();
    DrawAnswer(x, y, answer, true, ColourBlack);
    if (key == KeyEnter && length > 0) break;
    if (key == KeyBackspace && length > 0) answer[--length] = '\0';
    if (IsAnswerCharacter(key) && length < limit) {
      answer[length++] = char(key);
      answer[length] = '\0';
    }
  }
  DrawAnswer(x, y, answer, false, ColourLightGrey);
  SetTextStyle(DefaultFont, HorizDir, 2);  // the resting text style
}
