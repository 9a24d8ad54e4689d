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
#include <string>

#include "play/play.h"
#include "tests/child_process.h"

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
