// The real game binary against what can go wrong around it, as one table: start-up answers
// it must refuse or take (on the console, or typed in the window when the console ends at
// once), a record file it cannot open or write (a directory in the way, a full device, a
// FIFO, no permission, sealed writes, a file-size limit at the start and in the middle of
// a game, another game playing into it) and no display at all. Each row gives the exit
// code, the one line on the console and what becomes of the record that was on disk
// before. The rows that get past the start-up run in a window of a private Xvfb. The
// console's standard error is a file, so a game that fails shows its line in a message box
// as well, which the test finds and closes; with a terminal there, it shows none.
#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "game/record.h"
#include "tests/game_window.h"
#include "tests/record_files.h"

namespace {

// Twenty lines of an earlier run, which no failure may touch.
std::string OldRecord() {
  std::string old;
  for (int i = 1; i <= 20; i++) old += "old game line " + std::to_string(i) + "\r\n";
  return old;
}

void WriteFile(const std::string &path, const std::string &text, mode_t mode = 0644) {
  FILE *file = fopen(path.c_str(), "wb");
  ASSERT_NE(file, nullptr) << path;
  fputs(text.c_str(), file);
  fclose(file);
  ASSERT_EQ(chmod(path.c_str(), mode), 0);
}

// What stands at `path`, described completely enough to see any change: its kind and mode,
// a file's bytes, a link's target, a folder's entries with their descriptions.
std::string Describe(const std::string &path) {
  struct stat s;
  if (lstat(path.c_str(), &s) != 0) return "nothing";
  char mode[16];
  snprintf(mode, sizeof mode, "%o ", unsigned(s.st_mode & 07777));
  if (S_ISLNK(s.st_mode)) {
    char target[PATH_MAX];
    ssize_t n = readlink(path.c_str(), target, sizeof target - 1);
    const std::string to(target, size_t(n > 0 ? n : 0));
    struct stat t;
    const bool plain = stat(path.c_str(), &t) == 0 && S_ISREG(t.st_mode);
    return "link to " + to + (plain ? ": " + ReadWholeFile(path) : "");
  }
  if (S_ISFIFO(s.st_mode)) return std::string("fifo ") + mode;
  if (S_ISDIR(s.st_mode)) {
    std::vector<std::string> entries;
    if (DIR *dir = opendir(path.c_str())) {
      while (dirent *e = readdir(dir))
        if (strcmp(e->d_name, ".") != 0 && strcmp(e->d_name, "..") != 0)
          entries.push_back(std::string(e->d_name) + ": " + Describe(path + "/" + e->d_name));
      closedir(dir);
    }
    std::sort(entries.begin(), entries.end());
    std::string text = std::string("folder ") + mode + "{";
    for (const std::string &e : entries) text += e + "; ";
    return text + "}";
  }
  return std::string("file ") + mode + ReadWholeFile(path);
}

// The bytes of a plain file at `path`; nothing for anything else (a device or a FIFO
// would never end or never begin).
std::string FileBytes(const std::string &path) {
  struct stat s;
  return lstat(path.c_str(), &s) == 0 && S_ISREG(s.st_mode) ? ReadWholeFile(path) : "";
}

// ---------------------------------------------------------------- what is on disk before

void OldFile(const std::string &path) { WriteFile(path, OldRecord()); }
void Folder(const std::string &path) {
  ASSERT_EQ(mkdir(path.c_str(), 0755), 0);
  WriteFile(path + "/kept", "inside\n");
}
void FullDevice(const std::string &path) { ASSERT_EQ(symlink("/dev/full", path.c_str()), 0); }
void Fifo(const std::string &path) { ASSERT_EQ(mkfifo(path.c_str(), 0644), 0); }
void ReadOnlyFile(const std::string &path) { WriteFile(path, OldRecord(), 0444); }
// The old record in a memory file sealed against writes, behind a link: every write the game
// makes is refused, whoever runs it. The test holds the file open for the row.
int sealedFile = -1;
void SealedRecord(const std::string &path) {
  sealedFile = memfd_create("record", MFD_ALLOW_SEALING);
  ASSERT_GE(sealedFile, 0);
  const std::string old = OldRecord();
  ASSERT_EQ(write(sealedFile, old.data(), old.size()), ssize_t(old.size()));
  ASSERT_EQ(fcntl(sealedFile, F_ADD_SEALS, F_SEAL_WRITE), 0);
  const std::string target = "/proc/" + std::to_string(getpid()) + "/fd/" + std::to_string(sealedFile);
  ASSERT_EQ(symlink(target.c_str(), path.c_str()), 0);
}

// The old record, held by another game (the test) as a game holds its record.
int heldRecord = -1;
void HeldRecord(const std::string &path) {
  OldFile(path);
  heldRecord = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_EQ(flock(heldRecord, LOCK_EX), 0);
}

// ---------------------------------------------------------------- set in the child

// Modes bind everyone but root: as root the game runs as nobody.
void NotRoot() {
  if (getuid() != 0) return;
  if (setgid(65534) != 0 || setuid(65534) != 0) _exit(125);
}

rlim_t sizeLimit;
void LimitFileSize() {
  rlimit limit = {sizeLimit, sizeLimit};
  setrlimit(RLIMIT_FSIZE, &limit);
}

// Standard error on a terminal (a pseudo-terminal the test reads): a console the player sees.
std::string terminalPath;
void ErrorsOnTerminal() {
  const int terminal = open(terminalPath.c_str(), O_RDWR | O_NOCTTY);
  if (terminal < 0 || dup2(terminal, 2) < 0) _exit(124);
  close(terminal);
}

// A pseudo-terminal for ErrorsOnTerminal; what the game wrote to it, with the terminal's
// CR LF line ends made LF again.
struct Terminal {
  int master = -1;
  Terminal() {
    master = posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) return;
    terminalPath = ptsname(master);
  }
  ~Terminal() {
    if (master >= 0) close(master);
  }
  std::string Written() const {
    std::string text;
    char chunk[4096];
    fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK);
    for (ssize_t n; (n = read(master, chunk, sizeof chunk)) > 0;) text.append(chunk, size_t(n));
    for (size_t p; (p = text.find("\r\n")) != std::string::npos;) text.replace(p, 2, "\n");
    return text;
  }
};

// ---------------------------------------------------------------- the table

enum Outcome {
  Untouched,      // what was on disk is exactly as before
  GameAppended,   // the old record, then one game's header and the closing lines
  CutAtTheLimit,  // the old record, then what fitted under the size limit
};

struct Fault {
  const char *name;
  std::string answers;                       // the console input, closed after it
  const char *windowAnswers;                 // keys typed in the window's questions; nullptr: none asked
  void (*prepare)(const std::string &path);  // makes what is on disk before
  void (*inChild)();
  rlim_t limitAfterOld;            // with LimitFileSize: the limit, counted from the old record's end
  std::vector<std::string> moves;  // the keys of each move, pressed once the last one is answered
  bool endedFromOutside;           // the game plays on and is ended by SIGTERM
  int exitCode;
  std::string message;  // the console's error output, line end included; "EGA/VGA: ..." a prefix
  Outcome outcome;
  bool display = true;
  bool errorsOnTerminal = false;  // standard error on a terminal: no message box
};

// From a1 to e2, e2-e4; from e4 (where the cursor stays), g1-f3.
const char *const E2E4 = "Right Right Right Right Up Return Up Up Return";
const char *const NG1F3FromE4 = "Right Right Down Down Down Return Up Up Left Return";
const char *const Answers555 = "5 Return 5 Return 0 Return";
const std::string NotANumber = "\nRuntime error 106: the answer is not a number.\n";
const std::string TooLarge = "\nRuntime error 207: the answer is too large.\n";

const std::vector<Fault> &Faults() {
  // clang-format off
  static const std::vector<Fault> faults = {
      // The start-up answers: refused before anything is opened, or taken and played with.
      {"letters", "abc\n5\n0\n", nullptr, OldFile, nullptr, 0, {}, false, 106, NotANumber, Untouched},
      {"a number with letters after it", "5\n12abc\n0\n", nullptr, OldFile, nullptr, 0, {}, false, 106, NotANumber,
       Untouched},
      {"an exponent without digits", "1e\n5\n0\n", nullptr, OldFile, nullptr, 0, {}, false, 106, NotANumber, Untouched},
      {"a huge number", "99999999999\n5\n0\n", nullptr, OldFile, nullptr, 0, {}, false, 207, TooLarge, Untouched},
      {"a huge exponent", "5\n5\n1e400\n", nullptr, OldFile, nullptr, 0, {}, false, 207, TooLarge, Untouched},
      {"a huge negative number", "5\n-1e12\n0\n", nullptr, OldFile, nullptr, 0, {}, false, 207, TooLarge, Untouched},
      {"a very long line of letters", std::string(100000, 'x') + "\n5\n0\n", nullptr, OldFile, nullptr, 0, {}, false,
       106, NotANumber, Untouched},
      // No answer before the end of the input: no console, so the window asks.
      {"the end of the input at once", "", Answers555, OldFile, nullptr, 0, {}, true, 0, "", GameAppended},
      {"empty lines, then the end of the input", "\n\n\n\n", Answers555, OldFile, nullptr, 0, {}, true, 0, "",
       GameAppended},
      {"a number of points typed in the window", "", "1 period 2 period 3 Return", OldFile, nullptr, 0, {}, false,
       106, NotANumber, Untouched},
      {"too many minutes typed in the window", "", "5 Return 1 0 0 0 0 0 0 0 Return", OldFile, nullptr, 0, {},
       false, 207, TooLarge, Untouched},
      {"a folder in the way after the window's questions", "", Answers555, Folder, nullptr, 0, {}, false, 21,
       "weplayed.txt: Is a directory\n", Untouched},
      {"exponents and fractions", "1e1\n5E-1\n2.5e0\n", nullptr, OldFile, nullptr, 0, {}, true, 0, "", GameAppended},
      {"negative answers", "-3\n-0.5\n-2\n", nullptr, OldFile, nullptr, 0, {}, true, 0, "", GameAppended},
      {"a number before a very long line", "5" + std::string(100000, ' ') + "junk\n5\n0\n", nullptr, OldFile, nullptr, 0,
       {}, true, 0, "", GameAppended},
      // The record file.
      {"a folder named weplayed.txt", "5\n5\n0\n", nullptr, Folder, nullptr, 0, {}, false, 21,
       "weplayed.txt: Is a directory\n", Untouched},
      {"a full device", "5\n5\n0\n", nullptr, FullDevice, nullptr, 0, {}, false, 28,
       "weplayed.txt: No space left on device\n", Untouched},
      {"a FIFO with no reader", "5\n5\n0\n", nullptr, Fifo, nullptr, 0, {}, false, 6,
       "weplayed.txt: No such device or address\n", Untouched},
      {"a record without write permission", "5\n5\n0\n", nullptr, ReadOnlyFile, NotRoot, 0, {}, false, 13,
       "weplayed.txt: Permission denied\n", Untouched},
      {"a record refusing every write", "5\n5\n0\n", nullptr, SealedRecord, nullptr, 0, {}, false, 1,
       "weplayed.txt: Operation not permitted\n", Untouched},
      {"a size limit inside the first header", "5\n5\n0\n", nullptr, OldFile, LimitFileSize, 5, {}, false, 27,
       "weplayed.txt: File too large\n", CutAtTheLimit},
      {"a size limit inside the second move", "5\n5\n0\n", nullptr, OldFile, LimitFileSize, Header.size() + 24 + 5,
       {E2E4, NG1F3FromE4}, false, 27, "weplayed.txt: File too large\n",
       CutAtTheLimit},
      {"another game playing into the record", "5\n5\n0\n", nullptr, HeldRecord, nullptr, 0, {}, false,
       RecordInUseExitCode, "weplayed.txt: another vgachess is playing into it\n", Untouched},
      {"another game playing into it, errors on a terminal", "5\n5\n0\n", nullptr, HeldRecord, ErrorsOnTerminal, 0,
       {}, false, RecordInUseExitCode, "weplayed.txt: another vgachess is playing into it\n", Untouched, true, true},
      // No display: the graphics error, before anything is written.
      {"no display", "5\n5\n0\n", nullptr, OldFile, nullptr, 0, {}, false, 1, "EGA/VGA: ", Untouched, false},
  };
  // clang-format on
  return faults;
}

TEST(Faults, EachFaultHasItsExitCodeItsMessageAndLeavesTheDiskAsItWas) {
  XServer server;
  ASSERT_EQ(server.problem, "");
  for (const Fault &f : Faults()) {
    SCOPED_TRACE(f.name);
    const int64_t started = MonotonicNowMs();
    GameWindow game(server);
    const std::string path = game.Path("weplayed.txt");
    if (f.prepare) f.prepare(path);
    const std::string before = Describe(path);
    const std::string old = FileBytes(path);
    sizeLimit = old.size() + f.limitAfterOld;

    ChildOptions options = GameOptions(game.folder, server.display);
    options.inChild = f.inChild;
    if (!f.display) {
      options.environment.erase(options.environment.begin());  // DISPLAY
      options.unsetEnvironment = {"DISPLAY", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR", "SDL_VIDEODRIVER"};
    }
    Terminal terminal;
    ASSERT_TRUE(game.game.Start(VGACHESS_BINARY, options));
    game.game.Write(f.answers);
    game.game.CloseInput();
    if (f.windowAnswers) {
      ASSERT_TRUE(game.FindWindow()) << game.game.Errors();
      game.Keys(f.windowAnswers, f.exitCode == 0);
    }
    if (!f.moves.empty() || f.endedFromOutside) {
      ASSERT_TRUE(game.FindWindow()) << game.game.Errors();
      for (size_t m = 0; m < f.moves.size(); m++) {
        const bool last = m + 1 == f.moves.size();
        if (!game.Keys(f.moves[m], !last)) break;
        if (!last) {
          const size_t answered = old.size() + Header.size() + 24 * (m + 1);
          EXPECT_TRUE(game.RecordWhen([&](const std::string &r) { return r.size() >= answered; })) << game.Record();
        }
      }
      if (f.endedFromOutside) {
        EXPECT_TRUE(game.RecordWhen([&](const std::string &r) { return r == old + Header; }));
        game.game.Signal(SIGTERM);
      }
    }
    const bool boxShown = f.exitCode != 0 && f.display && !f.errorsOnTerminal;
    if (boxShown) {
      const unsigned long box = FindMessageBox(server, 30000);
      EXPECT_NE(box, 0u) << "no message box";
      if (box) {
        EXPECT_TRUE(CloseMessageBox(server, box));
      }
    }
    EXPECT_EQ(game.game.WaitExit(60000), f.exitCode);
    if (f.display && !boxShown) {
      EXPECT_EQ(FindMessageBox(server, 300), 0u) << "a message box with a console";
    }
    const std::string errors = f.errorsOnTerminal ? terminal.Written() : game.game.Errors();
    if (f.message.size() > 3 && f.message.compare(f.message.size() - 2, 2, ": ") == 0) {
      EXPECT_EQ(errors.rfind(f.message, 0), 0u) << errors;
      EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
    } else {
      EXPECT_EQ(errors, f.message);
    }
    const std::string now = FileBytes(path);
    if (getenv("VGACHESS_FAULTS_TIMES")) printf("%6lld ms  %s\n", (long long)(MonotonicNowMs() - started), f.name);
    switch (f.outcome) {
      case Untouched:
        EXPECT_EQ(Describe(path), before);
        break;
      case GameAppended:
        EXPECT_EQ(now, old + Header + Trailer);
        break;
      case CutAtTheLimit: {
        EXPECT_EQ(now.size(), sizeLimit);
        EXPECT_EQ(now.substr(0, old.size()), old);
        // As far as it goes, the rest is what the game writes: the header, then the first move.
        const std::string rest = now.substr(old.size()), written = Header + "  1.  e2-e4";
        const size_t known = std::min(rest.size(), written.size());
        EXPECT_EQ(rest.substr(0, known), written.substr(0, known));
        break;
      }
    }
    if (sealedFile >= 0) close(sealedFile);
    sealedFile = -1;
    if (heldRecord >= 0) close(heldRecord);
    heldRecord = -1;
  }
}

}  // namespace
