// The three start-up questions: number reading, rounding, limits and the refused answers.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/headless/headless.h"
#include "play/play.h"
#include "tests/child_process.h"
#include "tests/record_files.h"

namespace {

constexpr const char *PlayerPrompt = "How many  MINUTES   for    PLAYER  ? >";
constexpr const char *ComputerPrompt = "How many  MINUTES   for   COMPUTER ? >";
constexpr const char *BonusPrompt = "How many BONUS SECONDS for PLAYER per each move ? >";

// An in-memory console: the input as given, the output collected.
struct Console {
  FILE *in = nullptr;
  FILE *out = nullptr;
  char *written = nullptr;
  size_t writtenSize = 0;
  std::string input;

  explicit Console(const char *text) : input(text) {
    in = fmemopen(input.empty() ? nullptr : input.data(), input.empty() ? 1 : input.size(), "r");
    out = open_memstream(&written, &writtenSize);
  }
  ~Console() {
    fclose(in);
    fclose(out);
    free(written);
  }
  std::string Output() {
    fflush(out);
    return std::string(written, writtenSize);
  }
};

struct TimeControlCase {
  const char *input;
  int32_t player, computer, bonus;
};

TEST(StartupAnswers, ClocksAreClampedAndTheBonusIsNot) {
  const TimeControlCase cases[] = {
      {"0\n-3\n2.5\n", 100, 100, 250},                           // both clocks at least one second
      {"500\n1.5\n0\n", 720000, 9000, 0},                        // at most 120 minutes
      {"120\n119.9999\n-7\n", 720000, 719999, -700},             // the top limit itself; a negative bonus
      {"\n\n   \n\t 1e1\n2.5E+0\n1e-1\n", 60000, 15000, 10},     // blank lines first, exponents
      {"3 minutes please\n4\n5 and more\n", 18000, 24000, 500},  // the rest of a line is dropped
      {"3\r\n4\r\n5\r\n", 18000, 24000, 500},                    // lines ending in CR LF
      {"+.5\n5.\n-.25\n", 3000, 30000, -25},                     // a fraction with no whole part, a bare point
      {"0.125\n0.375\n0.125\n", 750, 2250, 13},                  // 12.5 hundredths rounds away from zero
      {"1\n1\n-0.125\n", 6000, 6000, -13},                       // and so does -12.5
      {"7\n", 42000, 100, 0},                                    // the end of the input counts as 0
      {"", 100, 100, 0},
      {"2\n3\n4", 12000, 18000, 400},  // a last line without its line end
  };
  for (const TimeControlCase &c : cases) {
    SCOPED_TRACE(c.input);
    Console console(c.input);
    playerStart = computerStart = bonusPerMove = -1;
    ASSERT_EQ(AskTimeControl(console.in, console.out), 0);
    EXPECT_EQ(playerStart, c.player);
    EXPECT_EQ(computerStart, c.computer);
    EXPECT_EQ(bonusPerMove, c.bonus);
  }
}

TEST(StartupAnswers, EachPromptFollowsAnEmptyLine) {
  Console console("1\n2\n3\n");
  ASSERT_EQ(AskTimeControl(console.in, console.out), 0);
  EXPECT_EQ(console.Output(), std::string("\n") + PlayerPrompt + "\n" + ComputerPrompt + "\n" + BonusPrompt);
}

struct AnswerCase {
  const char *input;
  double scale;
  int expectedCode;
  int32_t expectedValue;  // when accepted
};

TEST(StartupAnswers, RefusedAnswersGiveTheRunTimeErrorCodes) {
  const AnswerCase cases[] = {
      {"abc\n", 6000, 106, 0},
      {"12abc\n", 6000, 106, 0},  // a word is a number only as a whole
      {"1e\n", 6000, 106, 0},
      {"-\n", 6000, 106, 0},
      {".\n", 6000, 106, 0},
      {"0x10\n", 6000, 106, 0},
      {"inf\n", 6000, 106, 0},
      {"1,5\n", 6000, 106, 0},
      {"1e12\n", 6000, 207, 0},
      {"1e400\n", 100, 207, 0},               // beyond any double: still "too large"
      {"21474836.47\n", 100, 0, 2147483647},  // the largest signed 32-bit number
      {"21474836.48\n", 100, 207, 0},
      {"-21474836.48\n", 100, 0, -2147483647 - 1},
      {"-21474836.49\n", 100, 207, 0},
  };
  for (const AnswerCase &c : cases) {
    SCOPED_TRACE(c.input);
    Console console(c.input);
    int32_t value = 12345;
    EXPECT_EQ(ReadStartupAnswer(console.in, console.out, PlayerPrompt, c.scale, &value), c.expectedCode);
    if (c.expectedCode == 0) {
      EXPECT_EQ(value, c.expectedValue);
    }
  }
}

TEST(StartupAnswers, NoQuestionIsAskedAfterARefusedAnswer) {
  Console console("1\nabc\n3\n");
  EXPECT_EQ(AskTimeControl(console.in, console.out), 106);
  EXPECT_EQ(console.Output(), std::string("\n") + PlayerPrompt + "\n" + ComputerPrompt);
}

// ---------------------------------------------------------------- the questions in the window

// What the program writes on its standard error while `action` runs (a file stands there
// meanwhile, so the program sees no terminal, as when it was started from a menu).
std::string StandardErrorOf(const std::function<void()> &action) {
  fflush(stderr);
  FILE *capture = tmpfile();
  const int saved = dup(2);
  dup2(fileno(capture), 2);
  action();
  fflush(stderr);
  dup2(saved, 2);
  close(saved);
  std::string text;
  rewind(capture);
  for (int c; (c = getc(capture)) != EOF;) text += char(c);
  fclose(capture);
  return text;
}

// The start-up on the headless backend with `console` as its whole console input and
// `typed` waiting as keys, in a folder of its own; the first game's screen then.
struct WindowStart {
  int code = -1;
  int keysLeft = 0;
  std::string errors;
  std::vector<uint8_t> screen;
};

WindowStart StartWith(const std::string &console, const std::string &typed, std::vector<std::string> options = {}) {
  WindowStart start;
  std::vector<char *> argv = {const_cast<char *>("vgachess")};
  for (std::string &option : options) argv.push_back(option.data());
  EXPECT_EQ(ParseOptions(int(argv.size()), argv.data()), -1);
  ScratchFolder scratch;
  scratch.Enter();
  ClearFramebuffer();
  HeadlessReset();
  HeadlessPushKeys(reinterpret_cast<const uint8_t *>(typed.data()), int(typed.size()));
  start.errors = StandardErrorOf([&] {
    Console in(console.c_str());
    start.code = RunStartup(in.in, in.out);
  });
  start.keysLeft = HeadlessPendingKeys();
  if (start.code == 0) {
    NewGame();
    start.screen.assign(&Framebuffer[0][0], &Framebuffer[0][0] + ScreenWidth * ScreenHeight);
  }
  if (RecordIsOpen()) CloseRecord();
  scratch.Leave();
  ParseOptions(1, argv.data());
  return start;
}

struct WindowAnswersCase {
  const char *what;
  const char *console;
  std::string typed;  // the keys, as the window's backend gives them
  std::vector<std::string> options;
  int32_t player, computer, bonus;
  int keysLeft;
};

TEST(WindowQuestions, WithoutAConsoleTheAnswersTypedInTheWindowAreTaken) {
  using namespace std::string_literals;
  // clang-format off
  const WindowAnswersCase cases[] = {
      {"an empty console", "", "2\r3\r1.5\r", {}, 12000, 18000, 150, 0},
      {"empty lines, then the end", "\n \n\t\n", "2\r3\r1.5\r", {}, 12000, 18000, 150, 0},
      {"Backspace, letters and an extended key", "", "x2\r34\b\r-\0005.5\r"s, {}, 12000, 18000, -50, 0},
      {"Enter before an answer is not taken", "", "\r\r2\r3\r4\r", {}, 12000, 18000, 400, 0},
      {"0 and minus minutes, as on the console", "", "0\r-3\r0\r", {}, 100, 100, 0, 0},
      {"an option's answer is not asked", "", "2\r4\r", {"--computer-minutes", "3"}, 12000, 18000, 400, 0},
      // A console that gave its first answer is a console: its end counts as 0 there.
      {"a piped console that ends after one answer", "7\n", "9\r", {}, 42000, 100, 0, 2},
  };
  // clang-format on
  for (const WindowAnswersCase &c : cases) {
    SCOPED_TRACE(c.what);
    const WindowStart start = StartWith(c.console, c.typed, c.options);
    ASSERT_EQ(start.code, 0) << start.errors;
    EXPECT_EQ(playerStart, c.player);
    EXPECT_EQ(computerStart, c.computer);
    EXPECT_EQ(bonusPerMove, c.bonus);
    EXPECT_EQ(start.keysLeft, c.keysLeft);
    EXPECT_EQ(start.errors, "");
  }
}

// The screen after the window's questions is the one after the console's, question texts
// and answers gone.
TEST(WindowQuestions, TheFirstScreenIsTheOneAfterTheConsolesAnswers) {
  const WindowStart console = StartWith("5\n5\n0\n", "");
  const WindowStart window = StartWith("", "5\r5\r0\r");
  ASSERT_EQ(window.code, 0);
  EXPECT_TRUE(window.screen == console.screen);
}

TEST(WindowQuestions, ARefusedAnswerEndsAsOnTheConsoleAndSaysSoInAMessageBox) {
  const struct {
    const char *typed;
    int code;
    const char *message;
  } cases[] = {
      {"1.2.3\r", 106, "Runtime error 106: the answer is not a number."},
      {"-\r", 106, "Runtime error 106: the answer is not a number."},
      {"5\r10000000\r", 207, "Runtime error 207: the answer is too large."},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.typed);
    const WindowStart start = StartWith("", c.typed);
    EXPECT_EQ(start.code, c.code);
    EXPECT_EQ(start.errors, std::string("\n") + c.message + "\n");
    EXPECT_EQ(HeadlessMessageBoxCount(), 1);
    EXPECT_STREQ(HeadlessMessageBoxText(), c.message);
  }
}

TEST(WindowQuestionsDeathTest, EscAtAQuestionEndsTheProgram) {
  EXPECT_EXIT(StartWith("", "5\r\033"), ::testing::ExitedWithCode(0), "");
}

// ---------------------------------------------------------------- the real program

struct ProgramRun {
  int exitCode = -1;  // -1: did not end by itself within the time allowed
  std::string output, errors;
  bool recordCreated = false;
};

// Runs the game binary in a fresh folder with `input` piped to its console.
ProgramRun RunProgramWithInput(const char *input) {
  ProgramRun run;
  char folder[] = "/tmp/vgachess-startup-XXXXXX";
  if (!mkdtemp(folder)) return run;
  const std::string dir = folder;
  ChildOptions options;
  options.folder = dir;
  options.environment = {{"SDL_AUDIODRIVER", "dummy"}};
  options.unsetEnvironment = {"DISPLAY", "WAYLAND_DISPLAY"};  // no message box on the developer's screen
  ChildRun child = RunChild(VGACHESS_BINARY, options, input, 20000);
  run.exitCode = child.endedByItself ? child.exitCode : -1;
  run.output = child.output;
  run.errors = child.errors;
  struct stat info;
  run.recordCreated = stat((dir + "/weplayed.txt").c_str(), &info) == 0;
  std::string cleanup = "rm -rf '" + dir + "'";
  EXPECT_EQ(system(cleanup.c_str()), 0);
  return run;
}

TEST(StartupProgram, AnAnswerOfLettersEndsWithCode106BeforeAnythingElse) {
  ProgramRun run = RunProgramWithInput("abc\n5\n0\n");
  EXPECT_EQ(run.exitCode, 106);
  EXPECT_NE(run.errors.find("106"), std::string::npos) << run.errors;
  EXPECT_EQ(run.output, std::string("\n") + PlayerPrompt);
  EXPECT_FALSE(run.recordCreated);  // the record is opened only after the questions
}

TEST(StartupProgram, AnAnswerTooLargeEndsWithCode207) {
  ProgramRun run = RunProgramWithInput("5\n1e12\n0\n");
  EXPECT_EQ(run.exitCode, 207);
  EXPECT_NE(run.errors.find("207"), std::string::npos) << run.errors;
  EXPECT_EQ(run.output, std::string("\n") + PlayerPrompt + "\n" + ComputerPrompt);
  EXPECT_FALSE(run.recordCreated);
}

}  // namespace
