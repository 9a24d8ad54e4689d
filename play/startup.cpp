// Start-up: the three time-control questions on the console (or in the window, for a game
// started without one), then the book, the record file, graphics and the first screen.
#include <unistd.h>

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "play/play.h"

constexpr int NotANumber = 106;
constexpr int TooLarge = 207;
constexpr int32_t ShortestClock = 100;    // one second
constexpr int32_t LongestClock = 720000;  // 120 minutes
constexpr int AnswerLimit = 255;          // characters of one answer word

static bool IsBlank(int c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

static bool ReadDigits(const char *&p) {
  const char *start = p;
  while (isdigit(static_cast<unsigned char>(*p))) p++;
  return p > start;
}

// A decimal number: sign, digits with an optional fraction (".5" and "5." included) and
// an optional exponent; nothing else in the word.
static bool ParseNumber(const char *word, double *value) {
  const char *p = word;
  if (*p == '+' || *p == '-') p++;
  bool whole = ReadDigits(p);
  bool fraction = false;
  if (*p == '.') {
    p++;
    fraction = ReadDigits(p);
  }
  if (!whole && !fraction) return false;
  if (*p == 'e' || *p == 'E') {
    p++;
    if (*p == '+' || *p == '-') p++;
    if (!ReadDigits(p)) return false;
  }
  if (*p != '\0') return false;
  *value = strtod(word, nullptr);
  return true;
}

static void DiscardRestOfLine(FILE *in, int c) {
  while (c != '\n' && c != EOF) c = getc(in);
}

// The next word of the input, after blanks and empty lines; an empty word at the end of
// the input. The rest of the word's line is discarded. False when the word is too long.
static bool ReadAnswerWord(FILE *in, char *word) {
  int c = getc(in);
  while (c != EOF && IsBlank(c)) c = getc(in);
  int length = 0;
  bool fits = true;
  while (c != EOF && !IsBlank(c)) {
    if (length < AnswerLimit)
      word[length++] = static_cast<char>(c);
    else
      fits = false;
    c = getc(in);
  }
  word[length] = '\0';
  DiscardRestOfLine(in, c);
  return fits;
}

int ConvertStartupAnswer(const char *word, double scale, int32_t *result) {
  if (strlen(word) > AnswerLimit) return NotANumber;
  double number = 0;
  if (word[0] != '\0' && !ParseNumber(word, &number)) return NotANumber;
  double product = std::round(number * scale);                                  // halves away from zero
  if (!(product >= -2147483648.0 && product <= 2147483647.0)) return TooLarge;  // also inf
  *result = static_cast<int32_t>(product);
  return 0;
}

// ReadStartupAnswer, telling in `ended` whether the input had ended before an answer.
static int ReadConsoleAnswer(FILE *in, FILE *out, const char *prompt, double scale, int32_t *result, bool *ended) {
  fprintf(out, "\n%s", prompt);
  fflush(out);
  char word[AnswerLimit + 1];
  const bool fits = ReadAnswerWord(in, word);
  *ended = word[0] == '\0';  // only the end of the input gives no word
  if (!fits) return NotANumber;
  return ConvertStartupAnswer(word, scale, result);
}

int ReadStartupAnswer(FILE *in, FILE *out, const char *prompt, double scale, int32_t *result) {
  bool ended;
  return ReadConsoleAnswer(in, out, prompt, scale, result, &ended);
}

static int32_t ClampClock(int32_t hundredths) {
  if (hundredths < ShortestClock) return ShortestClock;
  if (hundredths > LongestClock) return LongestClock;
  return hundredths;
}

static int ReportRefusedAnswer(int code) {
  if (code == NotANumber) ReportFailure("\nRuntime error 106: the answer is not a number.\n");
  if (code == TooLarge) ReportFailure("\nRuntime error 207: the answer is too large.\n");
  return code;
}

const StartupQuestion StartupQuestions[StartupAnswerCount] = {
    {"How many  MINUTES   for    PLAYER  ? >", 6000},
    {"How many  MINUTES   for   COMPUTER ? >", 6000},
    {"How many BONUS SECONDS for PLAYER per each move ? >", 100},
};

static int32_t answers[StartupAnswerCount];  // the answers taken, in the order of the questions
static int consoleQuestions;                 // the questions asked on the console so far
static bool consoleEndedUnanswered;          // its input ended before its first answer

// An empty option value is not a number: only the end of the console input counts as 0.
int ConvertGivenAnswer(StartupAnswer which, const char *given, int32_t *result) {
  if (given[0] == '\0') return NotANumber;
  return ConvertStartupAnswer(given, StartupQuestions[which].scale, result);
}

// An answer given as an option, or else the question asked on the console.
static int TakeAnswer(FILE *in, FILE *out, StartupAnswer which) {
  const StartupQuestion &question = StartupQuestions[which];
  const char *given = startOptions.answers[which];
  if (!given) {
    bool ended;
    const int code = ReadConsoleAnswer(in, out, question.prompt, question.scale, &answers[which], &ended);
    if (consoleQuestions++ == 0) consoleEndedUnanswered = ended;
    return code;
  }
  return ConvertGivenAnswer(which, given, &answers[which]);
}

static void SetTimeControl() {
  playerStart = ClampClock(answers[PlayerMinutesAnswer]);
  computerStart = ClampClock(answers[ComputerMinutesAnswer]);
  bonusPerMove = answers[BonusSecondsAnswer];
}

int AskTimeControl(FILE *in, FILE *out) {
  consoleQuestions = 0;
  consoleEndedUnanswered = false;
  for (int32_t &answer : answers) answer = 0;
  for (int which = 0; which < StartupAnswerCount; which++) {
    const int code = TakeAnswer(in, out, StartupAnswer(which));
    if (code != 0) return ReportRefusedAnswer(code);
  }
  SetTimeControl();
  return 0;
}

// The king, drawn before the window shows anything, since its figure is drawn on the
// screen's framebuffer; once, before the window opens.
static void GiveWindowIcon() {
  static bool given = false;
  static uint8_t rgba[WindowIconSize * WindowIconSize * 4];
  if (!given && DrawKingIcon(WindowIconSize, rgba)) SetWindowIconPixels(rgba);
  given = true;
}

static void EnterGraphics() {
  if (RegisterBGIdriver() < 0) FatalGraphicsError("EGA/VGA");
  GiveWindowIcon();
  StartGraphics();
}

// The questions the console was to answer, asked again in the window, one after another
// as the console asks them, each answer checked as it is given. The first screen is then
// drawn on a clean one.
static int AskTimeControlInWindow() {
  EnterGraphics();
  int line = 1;  // an empty line before each prompt, as on the console
  for (int which = 0; which < StartupAnswerCount; which++) {
    if (startOptions.answers[which]) continue;
    const StartupQuestion &question = StartupQuestions[which];
    char word[AnswerLimit + 1];
    ReadWindowAnswer(line, question.prompt, word, sizeof word);
    line += 2;
    const int code = ConvertStartupAnswer(word, question.scale, &answers[which]);
    if (code != 0) {
      CloseGraph();
      return ReportRefusedAnswer(code);
    }
  }
  ClearFramebuffer();
  SetTimeControl();
  return 0;
}

static void MakeInitialSettings() {
  darkSquareColour = DefaultDarkSquareColour;
  lightSquareColour = DefaultLightSquareColour;
  soundOn = true;
  RandomRange = DefaultRandomRange;
  SetBkColor(ColourBlack);
  whiteAtBottom = true;
  SearchDisplay = false;
  boardLeft = DefaultBoardLeft;
  boardTop = DefaultBoardTop;
  gameNumber = 0;
}

// A console that is no terminal and ends before its first answer is none: the program was
// started from a menu or a file manager, and the window asks instead.
static bool ConsoleWasNone(FILE *in) { return consoleEndedUnanswered && !isatty(fileno(in)); }

int RunStartup(FILE *in, FILE *out) {
  ConnectSearchToGame();
  Randomize();
  snprintf(ScoreText, sizeof ScoreText, "0.0");
  int code = AskTimeControl(in, out);
  if (code == 0 && ConsoleWasNone(in)) code = AskTimeControlInWindow();
  if (code != 0) return code;
  FillBook();
  if (startOptions.recordInDataHome) PlaceRecordInDataHome();
  OpenRecord(recordPath);
  EnterGraphics();
  MakeInitialSettings();
  DrawBoardGrid();
  SetTextStyle(DefaultFont, HorizDir, 2);
  DrawMenuBar();
  return 0;
}
