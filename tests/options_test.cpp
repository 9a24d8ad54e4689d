// The game's command line: the time-control options give what the typed answers give
// (the same clocks, codes and game), a bad command line is refused before anything
// starts, and each program answers --help and --version.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "platform/headless/headless.h"
#include "play/play.h"
#include "tests/child_process.h"
#include "tests/game_fixture.h"
#include "tests/record_files.h"

namespace {

// ParseOptions on "vgachess" followed by `arguments`; the strings live in the caller's
// vector, as startOptions points into them.
int Parse(std::vector<std::string> &arguments) {
  std::vector<char *> argv = {const_cast<char *>("vgachess")};
  for (std::string &argument : arguments) argv.push_back(argument.data());
  return ParseOptions(int(argv.size()), argv.data());
}

struct TimeControl {
  int code;
  int32_t player, computer, bonus;
  std::string prompts;  // what the console was shown
  bool operator==(const TimeControl &) const = default;
};

TimeControl AskWith(const std::string &console) {
  std::string input = console;
  FILE *in = fmemopen(input.empty() ? nullptr : input.data(), input.empty() ? 1 : input.size(), "r");
  char *written = nullptr;
  size_t size = 0;
  FILE *out = open_memstream(&written, &size);
  playerStart = computerStart = bonusPerMove = -1;
  TimeControl result;
  result.code = AskTimeControl(in, out);
  fclose(in);
  fclose(out);
  result.prompts.assign(written, size);
  free(written);
  result.player = playerStart;
  result.computer = computerStart;
  result.bonus = bonusPerMove;
  return result;
}

TimeControl Typed(const char *player, const char *computer, const char *bonus) {
  std::vector<std::string> none;
  EXPECT_EQ(Parse(none), -1);
  return AskWith(std::string(player) + "\n" + computer + "\n" + bonus + "\n");
}

TimeControl GivenAsOptions(const char *player, const char *computer, const char *bonus) {
  std::vector<std::string> arguments = {"--player-minutes", player, "--computer-minutes", computer,
                                        std::string("--bonus=") + bonus};
  EXPECT_EQ(Parse(arguments), -1);
  return AskWith("");
}

TEST(Options, TheThreeOptionsGiveWhatTheTypedAnswersGive) {
  const std::string longestAnswer(255, '1');  // outlives the table that points into it
  const char *const cases[][3] = {
      {"10", "10", "5"},         {"0", "-3", "2.5"},        {"500", "1.5", "0"},
      {"1e1", "2.5E+0", "-.25"}, {"+.5", "5.", "-7"},       {"0.125", "0.375", "0.125"},
      {"abc", "1", "1"},         {"1", "12abc", "1"},       {"1", "1", "1,5"},
      {"1e12", "1", "1"},        {"1", "1", "1e400"},       {"1", "1", "21474836.48"},
      {"1", "inf", "1"},         {"5", "5", "21474836.47"}, {longestAnswer.c_str(), "1", "1"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(std::string(c[0]).substr(0, 20) + " " + c[1] + " " + c[2]);
    TimeControl typed = Typed(c[0], c[1], c[2]);
    TimeControl given = GivenAsOptions(c[0], c[1], c[2]);
    EXPECT_EQ(given.prompts, "");  // no question asked
    given.prompts = typed.prompts;
    EXPECT_EQ(given, typed) << "codes " << given.code << " and " << typed.code;
  }
}

// The level is the engine's: every level of its table, the last one given, and full
// strength again without the option.
TEST(Options, TheLevelOptionSelectsTheEnginesLevel) {
  for (int level = 1; level <= StrongestLevel; level++) {
    std::vector<std::string> arguments = {"--level", std::to_string(level)};
    EXPECT_EQ(Parse(arguments), -1);
    EXPECT_EQ(StrengthLevel, level);
  }
  std::vector<std::string> twice = {"--level=8", "--bonus", "1", "--level", "02"};
  EXPECT_EQ(Parse(twice), -1);
  EXPECT_EQ(StrengthLevel, 2);
  std::vector<std::string> none;
  EXPECT_EQ(Parse(none), -1);
  EXPECT_EQ(StrengthLevel, 0);
}

TEST(Options, OnlyTheQuestionsWithoutAnOptionAreAsked) {
  std::vector<std::string> arguments = {"--computer-minutes", "3"};
  ASSERT_EQ(Parse(arguments), -1);
  const TimeControl asked = AskWith("2\n7\n");
  EXPECT_EQ(asked, (TimeControl{0, 12000, 18000, 700,
                                "\nHow many  MINUTES   for    PLAYER  ? >"
                                "\nHow many BONUS SECONDS for PLAYER per each move ? >"}));
  std::vector<std::string> none;
  Parse(none);
}

TEST(Options, AnEmptyValueIsNotANumberAndALongOneIsRefusedAsTyped) {
  for (const std::string &value : {std::string(""), std::string(" 5"), std::string(256, '1')}) {
    std::vector<std::string> arguments = {"--player-minutes=" + value, "--computer-minutes", "1", "--bonus", "1"};
    ASSERT_EQ(Parse(arguments), -1);
    EXPECT_EQ(AskWith("").code, 106) << "[" << value << "]";
  }
  std::vector<std::string> none;
  Parse(none);
}

// A whole run on the headless backend, started with `options` and `console`: the same
// keys each time (e2-e4 and the computer's reply, F2 so that the computer moves for
// White, Esc); the record, the clocks and the screen it ends with.
struct RunResult {
  std::string record, playerClock, computerClock;
  bool usualRecordMade;  // weplayed.txt in the current folder
  std::vector<uint8_t> screen;
};

RunResult PlayRun(std::vector<std::string> options, const char *console) {
  RunResult result;
  ScratchFolder scratch;
  scratch.Enter();
  EXPECT_EQ(Parse(options), -1);
  ClearFramebuffer();
  HeadlessReset();
  HeadlessSetAutoAdvance(1);
  NodeUnits = NodeHundreds = 0;
  SetCloseHandler(nullptr);
  EXPECT_EQ(StartRunWithAnswers(console), 0);
  RandomSeed(23);  // the same book shuffle and random bias in both runs
  PushKeys({0, 77, 0, 77, 0, 77, 0, 77, 0, 72, 13, 0, 72, 0, 72, 13, 0, 60, 27});
  PlayGames();
  EndProgram();
  result.record = ReadWholeFile(recordPath);
  result.usualRecordMade = access(DefaultRecordPath, F_OK) == 0;
  result.playerClock = playerClockText;
  result.computerClock = computerClockText;
  result.screen.assign(&Framebuffer[0][0], &Framebuffer[0][0] + ScreenWidth * ScreenHeight);
  std::vector<std::string> none;
  Parse(none);
  scratch.Leave();
  return result;
}

TEST(Options, TheOptionsPlayTheSameGameAsTheTypedAnswers) {
  const RunResult typed = PlayRun({}, "2\n3\n1.5\n");
  const RunResult given = PlayRun({"--player-minutes", "2", "--computer-minutes", "3", "--bonus", "1.5"}, "");
  EXPECT_NE(typed.record.find("e2-e4"), std::string::npos) << typed.record;
  EXPECT_EQ(given.record, typed.record);
  EXPECT_EQ(given.playerClock, typed.playerClock);
  EXPECT_EQ(given.computerClock, typed.computerClock);
  EXPECT_NE(given.playerClock, "120.00");  // charged and given its bonus
  EXPECT_NE(given.computerClock, "180.00");
  EXPECT_TRUE(given.screen == typed.screen);

  const RunResult elsewhere = PlayRun({"--record", "games.txt"}, "2\n3\n1.5\n");
  EXPECT_EQ(elsewhere.record, typed.record);
  EXPECT_FALSE(elsewhere.usualRecordMade);
  EXPECT_TRUE(typed.usualRecordMade);
}

struct DataHomeCase {
  const char *dataHome;  // XDG_DATA_HOME: "/..." below the scratch folder, else as it stands; nullptr unset
  const char *expected;  // the record's place below the scratch folder
};

mode_t ModeOf(const std::string &path) {
  struct stat s;
  return stat(path.c_str(), &s) == 0 ? s.st_mode & 07777 : 0;
}

// Tests that change HOME and XDG_DATA_HOME, which are put back afterwards.
class DataHome : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int i = 0; i < 2; i++) {
      const char *value = getenv(Names[i]);
      saved[i] = value ? value : "";
      wasSet[i] = value != nullptr;
    }
  }
  void TearDown() override {
    for (int i = 0; i < 2; i++) {
      if (wasSet[i])
        setenv(Names[i], saved[i].c_str(), 1);
      else
        unsetenv(Names[i]);
    }
  }
  static constexpr const char *Names[2] = {"HOME", "XDG_DATA_HOME"};
  std::string saved[2];
  bool wasSet[2] = {};
};

// The record of a game started from the menu goes into the data folder, whose missing
// parts are made private to the user; a folder that exists keeps its mode.
TEST_F(DataHome, TheRecordFollowsTheBaseDirectoryRules) {
  const DataHomeCase cases[] = {
      {"/data", "/data/vgachess/weplayed.txt"},
      {nullptr, "/home/.local/share/vgachess/weplayed.txt"},
      {"", "/home/.local/share/vgachess/weplayed.txt"},
      {"data", "/home/.local/share/vgachess/weplayed.txt"},  // relative: not valid, and not made
  };
  for (const DataHomeCase &c : cases) {
    SCOPED_TRACE(c.expected);
    ScratchFolder scratch;
    scratch.Enter();
    ASSERT_EQ(mkdir("home", 0755), 0);
    ASSERT_EQ(mkdir("home/.local", 0750), 0);
    setenv("HOME", (scratch.folder + "/home").c_str(), 1);
    if (c.dataHome)
      setenv("XDG_DATA_HOME", c.dataHome[0] == '/' ? (scratch.folder + c.dataHome).c_str() : c.dataHome, 1);
    else
      unsetenv("XDG_DATA_HOME");
    std::vector<std::string> arguments = {"--record-in-data-home"};
    ASSERT_EQ(Parse(arguments), -1);
    PlaceRecordInDataHome();
    EXPECT_EQ(std::string(recordPath), scratch.folder + c.expected);
    const std::string folder = scratch.folder + c.expected;
    EXPECT_EQ(ModeOf(folder.substr(0, folder.rfind('/'))), 0700u);
    EXPECT_EQ(ModeOf(scratch.folder + "/home/.local"), 0750u);
    if (c.dataHome && c.dataHome[0] != '/') {
      EXPECT_EQ(access(c.dataHome, F_OK), -1);
    }
    std::vector<std::string> none;
    Parse(none);
    scratch.Leave();
  }
}

TEST_F(DataHome, AFolderThatCannotBeMadeEndsWithItsError) {
  ScratchFolder scratch;
  scratch.Enter();
  fclose(fopen("share", "w"));  // a file where a folder should be
  setenv("XDG_DATA_HOME", (scratch.folder + "/share").c_str(), 1);
  EXPECT_EXIT(PlaceRecordInDataHome(), ::testing::ExitedWithCode(ENOTDIR),
              "^" + scratch.folder + "/share/vgachess: Not a directory\n$");
  scratch.Leave();
}

struct BadCommandLine {
  std::vector<std::string> arguments;
  const char *message;
};

// Each refused before anything starts: exit code 2, one line on the console, nothing on
// the standard output, no question asked and no record made.
TEST(Options, ABadCommandLineIsRefusedWithOneLine) {
  const BadCommandLine cases[] = {
      {{"--level"}, "vgachess: --level needs a value"},
      {{"--level", "0"}, "vgachess: --level takes 1 to 8, not 0"},
      {{"--level=9"}, "vgachess: --level takes 1 to 8, not 9"},
      {{"--level", "-1"}, "vgachess: --level takes 1 to 8, not -1"},
      {{"--level", "3x"}, "vgachess: --level takes 1 to 8, not 3x"},
      {{"--level", " 3"}, "vgachess: --level takes 1 to 8, not  3"},
      {{"--level="}, "vgachess: --level takes 1 to 8, not "},
      {{"--level", "99999999999999999999"}, "vgachess: --level takes 1 to 8, not 99999999999999999999"},
      {{"--levels"}, "vgachess: unknown option --levels"},
      {{"-h"}, "vgachess: unknown option -h"},
      {{"weplayed.txt"}, "vgachess: unknown option weplayed.txt"},
      {{"--player-minutes=5", "--bonus", "1", "--computer"}, "vgachess: unknown option --computer"},
      {{"--player-minutesx", "5"}, "vgachess: unknown option --player-minutesx"},
      {{"--bonus"}, "vgachess: --bonus needs a value"},
      {{"--help=yes"}, "vgachess: --help takes no value"},
      {{"--record"}, "vgachess: --record needs a value"},
      {{"--record", ""}, "vgachess: --record needs a file name"},
      {{"--record-in-data-home=1"}, "vgachess: --record-in-data-home takes no value"},
      {{"--record", "games.txt", "--record-in-data-home"},
       "vgachess: --record and --record-in-data-home exclude each other"},
      {{"--record-in-data-home", "--record", "weplayed.txt"},  // the usual name is still an option given
       "vgachess: --record and --record-in-data-home exclude each other"},
  };
  ScratchFolder scratch;
  scratch.Enter();
  for (const BadCommandLine &c : cases) {
    SCOPED_TRACE(c.message);
    ChildOptions options;
    options.arguments = c.arguments;
    options.unsetEnvironment = {"DISPLAY", "WAYLAND_DISPLAY"};  // no message box on the developer's screen
    const ChildRun run = RunChild(VGACHESS_BINARY, options, "1\n1\n1\n", 10000);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.output, "");
    EXPECT_EQ(run.errors, std::string(c.message) + " (vgachess --help lists the options)\n");
  }
  struct stat s;
  EXPECT_NE(stat("weplayed.txt", &s), 0) << "a refused command line made a record";
  EXPECT_NE(stat("games.txt", &s), 0);
  scratch.Leave();
}

struct ProgramHelp {
  const char *binary;
  const char *name;
  std::vector<const char *> mentions;  // what its help must name
};

TEST(Options, EachProgramAnswersHelpAndVersion) {
  const ProgramHelp programs[] = {
      {VGACHESS_BINARY,
       "vgachess",
       {"--player-minutes N",
        "--computer-minutes N",
        "--bonus N",
        "--record FILE",
        "--record-in-data-home",
        "--level N",
        "--help",
        "--version",
        "F1",
        "F2",
        "F3",
        "F4",
        "F5",
        "Enter",
        "Space",
        "Esc",
        "Q, R, B, N",
        "106",
        "207",
        "200"}},
      {VGACHESS_UCI_BINARY,
       "vgachess-uci",
       {"bench [DEPTH]", "levels", "UCI_Elo", "--help", "--version", "go", "position"}},
      {VGACHESS_PGN_BINARY, "vgachess-pgn", {"RECORD", "--bench [GAMES]", "--help", "--version"}},
  };
  for (const ProgramHelp &program : programs) {
    SCOPED_TRACE(program.name);
    ChildOptions options;
    options.unsetEnvironment = {"DISPLAY", "WAYLAND_DISPLAY"};  // no message box on the developer's screen
    options.arguments = {"--help"};
    const ChildRun help = RunChild(program.binary, options, "", 10000);
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_EQ(help.output.rfind(std::string("Usage: ") + program.name + " ", 0), 0u) << help.output;
    for (const char *mention : program.mentions) EXPECT_NE(help.output.find(mention), std::string::npos) << mention;
    EXPECT_EQ(help.errors, "");
    std::istringstream lines(help.output);
    for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 80u) << "wider than a terminal: " << line;

    options.arguments = {"--version"};
    const ChildRun version = RunChild(program.binary, options, "", 10000);
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.output, std::string(program.name) + " " + VersionText + "\n");

    options.arguments = {"--no-such-option"};
    const ChildRun unknown = RunChild(program.binary, options, "", 10000);
    EXPECT_EQ(unknown.exitCode, 2);
    EXPECT_EQ(unknown.output, "");
    EXPECT_EQ(std::count(unknown.errors.begin(), unknown.errors.end(), '\n'), 1) << unknown.errors;
  }
  EXPECT_STREQ(VersionText, VGACHESS_PROJECT_VERSION);
}

}  // namespace
