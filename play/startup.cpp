// Start-up: the three time-control questions on the console, then the book, the record
// file, graphics and the first screen.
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

int ReadStartupAnswer(FILE *in, FILE *out, const char *prompt, double scale, int32_t *result) {
  fprintf(out, "\n%s", prompt);
  fflush(out);
  char word[AnswerLimit + 1];
  if (!ReadAnswerWord(in, word)) return NotANumber;
  return ConvertStartupAnswer(word, scale, result);
}

static int32_t ClampClock(int32_t hundredths) {
  if (hundredths < ShortestClock) return ShortestClock;
  if (hundredths > LongestClock) return LongestClock;
  return hundredths;
}

static int ReportRefusedAnswer(int code) {
  if (code == NotANumber) fprintf(stderr, "\nRuntime error 106: the answer is not a number.\n");
  if (code == TooLarge) fprintf(stderr, "\nRuntime error 207: the answer is too large.\n");
  return code;
}

const StartupQuestion StartupQuestions[StartupAnswerCount] = {
    {"How many  MINUTES   for    PLAYER  ? >", 6000},
    {"How many  MINUTES   for   COMPUTER ? >", 6000},
    {"How many BONUS SECONDS for PLAYER per each move ? >", 100},
};

// An empty option value is not a number: only the end of the console input counts as 0.
int ConvertGivenAnswer(StartupAnswer which, const char *given, int32_t *result) {
  if (given[0] == '\0') return NotANumber;
  return ConvertStartupAnswer(given, StartupQuestions[which].scale, result);
}

// An answer given as an option, or else the question asked on the console.
static int TakeAnswer(FILE *in, FILE *out, StartupAnswer which, int32_t *result) {
  const StartupQuestion &question = StartupQuestions[which];
  const char *given = startOptions.answers[which];
  if (!given) return ReadStartupAnswer(in, out, question.prompt, question.scale, result);
  return ConvertGivenAnswer(which, given, result);
}

int AskTimeControl(FILE *in, FILE *out) {
  int32_t player = 0, computer = 0, bonus = 0;
  int code = TakeAnswer(in, out, PlayerMinutesAnswer, &player);
  if (code == 0) code = TakeAnswer(in, out, ComputerMinutesAnswer, &computer);
  if (code == 0) code = TakeAnswer(in, out, BonusSecondsAnswer, &bonus);
  if (code != 0) return ReportRefusedAnswer(code);
  playerStart = ClampClock(player);
  computerStart = ClampClock(computer);
  bonusPerMove = bonus;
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
}

// The king, drawn before the screen is shown, since its figure is drawn on the screen's
// framebuffer.
static void GiveWindowIcon() {
  static uint8_t rgba[WindowIconSize * WindowIconSize * 4];
  if (DrawKingIcon(WindowIconSize, rgba)) SetWindowIconPixels(rgba);
}

int RunStartup(FILE *in, FILE *out) {
  Randomize();
  snprintf(ScoreText, sizeof ScoreText, "0.0");
  int code = AskTimeControl(in, out);
  if (code != 0) return code;
  FillBook();
  if (startOptions.recordInDataHome) PlaceRecordInDataHome();
  OpenRecord(recordPath);
  if (RegisterBGIdriver() < 0) FatalGraphicsError("EGA/VGA");
  GiveWindowIcon();
  StartGraphics();
  MakeInitialSettings();
  DrawBoardGrid();
  SetTextStyle(DefaultFont, HorizDir, 2);
  DrawMenuBar();
  return 0;
}
