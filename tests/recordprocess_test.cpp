// The game program itself and its record file: every failure of the record ends the run
// at once with one console line and the error's code, leaving what was on disk; closed
// standard descriptors never become the record; a killed game keeps every move. The runs
// that need keys play in a virtual X display (Xvfb), pressed by xdotool.
#include <gtest/gtest.h>

#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <string>

#include "tests/child_process.h"
#include "tests/record_files.h"

namespace {

const std::string Answers = "5\n5\n0\n";

std::string FileText(const std::string &path) { return ReadWholeFile(path); }

void WriteFile(const std::string &path, const std::string &text) {
  FILE *file = fopen(path.c_str(), "wb");
  ASSERT_NE(file, nullptr);
  fputs(text.c_str(), file);
  fclose(file);
}

std::string LinkTarget(const std::string &path) {
  char target[PATH_MAX];
  ssize_t n = readlink(path.c_str(), target, sizeof target - 1);
  return n < 0 ? "" : std::string(target, size_t(n));
}

// The game without a window: SDL's dummy video driver, no sound device.
ChildOptions Windowless(const std::string &folder) {
  ChildOptions options;
  options.folder = folder;
  options.unsetEnvironment = {"DISPLAY", "WAYLAND_DISPLAY"};
  options.environment = {{"SDL_VIDEODRIVER", "dummy"}, {"SDL_AUDIODRIVER", "dummy"}};
  return options;
}

// A move's piece letter (or blank), from-square, separator and to-square at `text`.
bool IsMoveAt(const std::string &text, size_t at) {
  if (at + 6 > text.size()) return false;
  const char *m = text.c_str() + at;
  return strchr("KQRBN ", m[0]) && m[1] >= 'a' && m[1] <= 'h' && m[2] >= '1' && m[2] <= '8' &&
         (m[3] == '-' || m[3] == 'x') && m[4] >= 'a' && m[4] <= 'h' && m[5] >= '1' && m[5] <= '8';
}

int MoveTexts(const std::string &record) {
  int count = 0;
  for (size_t at = 0; at < record.size(); at++) count += IsMoveAt(record, at);
  return count;
}

// Full move lines: "%3d. " and White's move, five blanks and Black's move, CR LF.
bool AreFullMoveLines(const std::string &text, int lines) {
  if (text.size() != size_t(24 * lines)) return false;
  for (int line = 0; line < lines; line++) {
    char number[6];
    snprintf(number, sizeof number, "%3d. ", line + 1);
    const std::string l = text.substr(size_t(24 * line), 24);
    if (l.compare(0, 5, number) != 0 || !IsMoveAt(l, 5) || l.compare(11, 5, "     ") != 0 || !IsMoveAt(l, 16) ||
        l.compare(22, 2, "\r\n") != 0)
      return false;
  }
  return true;
}

// Waits until the file holds at least `size` bytes (or the time is up).
bool WaitForSize(const std::string &path, size_t size, int timeoutMs) {
  const int64_t deadline = MonotonicNowMs() + timeoutMs;
  while (FileText(path).size() < size) {
    if (MonotonicNowMs() > deadline) return false;
    usleep(20000);
  }
  return true;
}

class GameProcess : public ::testing::Test {
 protected:
  ScratchFolder scratch;
  std::string record;
  void SetUp() override {
    scratch.Enter();
    record = scratch.folder + "/weplayed.txt";
  }
  void TearDown() override { scratch.Leave(); }
};

// ---------------------------------------------------------------- failures at the start

// Made in the child just before the game starts: a record whose every write is refused
// with EPERM (a sealed memory file behind a symlink).
void RecordRefusingWrites() {
  int fd = memfd_create("record", MFD_ALLOW_SEALING);
  if (fd < 0 || fcntl(fd, F_ADD_SEALS, F_SEAL_WRITE) != 0) _exit(125);
  char target[64];
  snprintf(target, sizeof target, "/proc/self/fd/%d", fd);
  if (symlink(target, "weplayed.txt") != 0) _exit(125);
}

struct StartFailure {
  const char *name;
  void (*prepare)(const std::string &record);
  void (*inChild)();
  int exitCode;
  const char *message;
  void (*unchanged)(const std::string &record);
};

TEST_F(GameProcess, ARecordThatCannotBeOpenedOrWrittenEndsTheStart) {
  const StartFailure cases[] = {
      {"a directory",
       [](const std::string &path) {
         ASSERT_EQ(mkdir(path.c_str(), 0755), 0);
         WriteFile(path + "/kept", "inside\n");
       },
       nullptr, EISDIR, "weplayed.txt: Is a directory\n",
       [](const std::string &path) {
         struct stat s;
         ASSERT_EQ(stat(path.c_str(), &s), 0);
         EXPECT_TRUE(S_ISDIR(s.st_mode));
         EXPECT_EQ(FileText(path + "/kept"), "inside\n");
       }},
      {"a full device",
       [](const std::string &path) { ASSERT_EQ(symlink("/dev/full", path.c_str()), 0); }, nullptr, ENOSPC,
       "weplayed.txt: No space left on device\n",
       [](const std::string &path) { EXPECT_EQ(LinkTarget(path), "/dev/full"); }},
      {"a FIFO with no reader",
       [](const std::string &path) { ASSERT_EQ(mkfifo(path.c_str(), 0644), 0); }, nullptr, ENXIO,
       "weplayed.txt: No such device or address\n",
       [](const std::string &path) {
         struct stat s;
         ASSERT_EQ(lstat(path.c_str(), &s), 0);
         EXPECT_TRUE(S_ISFIFO(s.st_mode));
       }},
      // Exit code 1 as when there is no display: the message tells the two apart.
      {"writes not permitted", [](const std::string &) {}, RecordRefusingWrites, EPERM,
       "weplayed.txt: Operation not permitted\n", [](const std::string &) {}},
  };
  for (const StartFailure &c : cases) {
    SCOPED_TRACE(c.name);
    c.prepare(record);
    ChildOptions options = Windowless(scratch.folder);
    options.inChild = c.inChild;
    ChildRun run = RunChild(VGACHESS_BINARY, options, Answers, 20000);
    EXPECT_TRUE(run.endedByItself);
    EXPECT_EQ(run.exitCode, c.exitCode);
    EXPECT_EQ(run.errors, c.message);
    c.unchanged(record);
    ASSERT_EQ(system(("rm -rf '" + record + "'").c_str()), 0);
  }
}

// ---------------------------------------------------------------- standard descriptors

int closedDescriptors;  // bit n: descriptor n is closed in the child

void CloseDescriptors() {
  for (int fd = 0; fd <= 2; fd++)
    if (closedDescriptors & (1 << fd)) close(fd);
}

TEST_F(GameProcess, TheRecordNeverTakesAClosedStandardDescriptor) {
  for (int mask : {1, 2, 4, 7}) {
    SCOPED_TRACE(mask);
    remove(record.c_str());
    closedDescriptors = mask;
    ChildOptions options = Windowless(scratch.folder);
    options.inChild = CloseDescriptors;
    ChildProcess game;
    ASSERT_TRUE(game.Start(VGACHESS_BINARY, options));
    game.Write(Answers);
    ASSERT_TRUE(WaitForSize(record, Header.size(), 10000)) << FileText(record);
    for (int fd = 0; fd <= 2; fd++) {
      const std::string target = LinkTarget("/proc/" + std::to_string(game.Pid()) + "/fd/" + std::to_string(fd));
      if (mask & (1 << fd)) {
        EXPECT_EQ(target, "/dev/null") << fd;
      }
      EXPECT_EQ(target.find("weplayed.txt"), std::string::npos) << fd;
    }
    game.Signal(SIGTERM);  // ends the run as closing the window does
    EXPECT_EQ(game.WaitExit(10000), 0);
    EXPECT_EQ(FileText(record), Header + Trailer);
  }
}

TEST_F(GameProcess, WithoutADisplayTheMessageStaysOutOfTheRecord) {
  closedDescriptors = 4;
  ChildOptions options;
  options.folder = scratch.folder;
  options.unsetEnvironment = {"DISPLAY", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR", "SDL_VIDEODRIVER"};
  options.environment = {{"SDL_AUDIODRIVER", "dummy"}};
  options.inChild = CloseDescriptors;
  ChildRun run = RunChild(VGACHESS_BINARY, options, Answers, 20000);
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(FileText(record), "");
}

TEST_F(GameProcess, TheEngineProgramGetsItsStandardErrorBackToo) {
  closedDescriptors = 4;
  ChildOptions options;
  options.inChild = CloseDescriptors;
  ChildProcess uci;
  ASSERT_TRUE(uci.Start(VGACHESS_UCI_BINARY, options));
  ASSERT_TRUE(uci.Send("isready"));
  ASSERT_TRUE(uci.Expect("readyok"));
  EXPECT_EQ(LinkTarget("/proc/" + std::to_string(uci.Pid()) + "/fd/2"), "/dev/null");
  uci.Send("quit");
  EXPECT_EQ(uci.WaitExit(10000), 0);
}

// ---------------------------------------------------------------- games in a window

// A virtual X display of its own for each test; the keys go to the game's window.
class WindowedGame : public GameProcess {
 protected:
  ChildProcess xserver, game;
  std::string display, window;

  void SetUp() override {
    GameProcess::SetUp();
    ASSERT_EQ(access("/usr/bin/Xvfb", X_OK), 0) << "Xvfb is missing: run tools/install_test_deps.sh";
    ASSERT_EQ(system("command -v xdotool >/dev/null"), 0) << "xdotool is missing: run tools/install_test_deps.sh";
    int number = 100 + getpid() % 800;
    while (access(("/tmp/.X11-unix/X" + std::to_string(number)).c_str(), F_OK) == 0) number++;
    display = ":" + std::to_string(number);
    ChildOptions x;
    x.arguments = {display, "-screen", "0", "1024x768x24", "-nolisten", "tcp"};
    ASSERT_TRUE(xserver.Start("/usr/bin/Xvfb", x));
    const std::string socket = "/tmp/.X11-unix/X" + std::to_string(number);
    const int64_t deadline = MonotonicNowMs() + 10000;
    while (access(socket.c_str(), F_OK) != 0) {
      ASSERT_LT(MonotonicNowMs(), deadline) << "Xvfb did not start";
      usleep(20000);
    }
  }
  void TearDown() override {
    game.Signal(SIGKILL);
    game.WaitExit(5000);
    xserver.Signal(SIGTERM);
    xserver.WaitExit(5000);
    GameProcess::TearDown();
  }

  void StartGame(void (*inChild)() = nullptr) {
    ChildOptions options;
    options.folder = scratch.folder;
    // The X and D-Bus client libraries behind SDL's window keep allocations until the
    // process ends; under the sanitizers only those leaks would be reported here (the
    // headless tests check the game's own code for leaks).
    const char *sanitizer = getenv("ASAN_OPTIONS");
    options.environment = {{"DISPLAY", display},
                           {"SDL_AUDIODRIVER", "dummy"},
                           {"ASAN_OPTIONS", std::string(sanitizer ? sanitizer : "") + ":detect_leaks=0"}};
    options.unsetEnvironment = {"WAYLAND_DISPLAY", "SDL_VIDEODRIVER"};
    options.inChild = inChild;
    ASSERT_TRUE(game.Start(VGACHESS_BINARY, options));
    game.Write(Answers);
    const std::string find = "DISPLAY=" + display + " timeout 20 xdotool search --sync --name '^vgachess$' 2>/dev/null";
    FILE *pipe = popen(find.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    char id[64] = "";
    if (!fgets(id, sizeof id, pipe)) id[0] = '\0';
    pclose(pipe);
    window = std::string(id, strcspn(id, "\n"));
    ASSERT_FALSE(window.empty()) << "no game window";
  }
  void Press(const char *key) {
    const std::string command = "DISPLAY=" + display + " xdotool key --window " + window + " " + key;
    ASSERT_EQ(system(command.c_str()), 0);
  }
  // F2 hands the side to move to the computer; waits for its move in the record.
  bool ComputerMoves(int movesBefore) {
    Press("F2");
    const int64_t deadline = MonotonicNowMs() + 30000;
    while (MoveTexts(FileText(record)) <= movesBefore) {
      if (MonotonicNowMs() > deadline || game.WaitExit(0) >= 0) return false;
      usleep(20000);
    }
    return true;
  }
};

TEST_F(WindowedGame, AKilledGameKeepsEveryMove) {
  StartGame();
  for (int moves = 0; moves < 6; moves++) ASSERT_TRUE(ComputerMoves(moves)) << FileText(record);
  const std::string before = FileText(record);
  game.Signal(SIGKILL);
  EXPECT_EQ(game.WaitExit(5000), 128 + SIGKILL);
  EXPECT_EQ(FileText(record), before);
  ASSERT_EQ(before.substr(0, Header.size()), Header);
  EXPECT_TRUE(AreFullMoveLines(before.substr(Header.size()), 3)) << before;
}

// A termination request reaches the game as a close of its window. During the 75
// hundredths of the blink the waits keep the window serviced, so the program ends there,
// before the move is made, with the record closed as after Esc.
TEST_F(WindowedGame, AClosedWindowEndsTheGameDuringTheBlink) {
  StartGame();
  Press("F2");
  usleep(350000);
  game.Signal(SIGTERM);
  const int64_t signalled = MonotonicNowMs();
  EXPECT_EQ(game.WaitExit(5000), 0);
  EXPECT_LT(MonotonicNowMs() - signalled, 300);
  EXPECT_EQ(FileText(record), Header + Trailer);
}

rlim_t sizeLimit;

void LimitFileSize() {
  rlimit limit = {sizeLimit, sizeLimit};
  setrlimit(RLIMIT_FSIZE, &limit);
}

// The limit falls inside the second full move: the write that reaches it fails, and the
// game ends with EFBIG, not by the signal.
TEST_F(WindowedGame, AFileSizeLimitReachedMidGameEndsItWithTheError) {
  std::string old;
  for (int i = 1; i <= 20; i++) old += "old game line " + std::to_string(i) + "\r\n";
  WriteFile(record, old);
  sizeLimit = old.size() + Header.size() + 22 + 5;
  StartGame(LimitFileSize);
  int moves = 0;
  while (moves < 6 && ComputerMoves(moves)) moves++;
  EXPECT_EQ(moves, 2);
  EXPECT_EQ(game.WaitExit(10000), EFBIG);
  EXPECT_EQ(game.Errors(), "weplayed.txt: File too large\n");
  const std::string after = FileText(record);
  EXPECT_EQ(after.substr(0, old.size()), old);
  EXPECT_EQ(after.size(), sizeLimit);
}

}  // namespace
