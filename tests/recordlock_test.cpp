// One game per record: a second game started on a record that a game is playing into,
// under any of the names that lead to it, refuses before writing a byte, with its own exit
// code and one line; a game killed outright lets go of its record; games on different
// records play side by side. The games run as built, with SDL's dummy video driver.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "game/record.h"
#include "tests/child_process.h"
#include "tests/record_files.h"

namespace {

const std::vector<std::string> Answers = {"--player-minutes", "5", "--computer-minutes", "5", "--bonus", "0"};

// A game in `folder` with the answers as options and `more` after them, no window, no sound.
ChildOptions GameIn(const std::string &folder, const std::vector<std::string> &more = {},
                    const std::string &dataHome = "") {
  ChildOptions options;
  options.folder = folder;
  options.arguments = Answers;
  options.arguments.insert(options.arguments.end(), more.begin(), more.end());
  options.unsetEnvironment = {"DISPLAY", "WAYLAND_DISPLAY", "XDG_DATA_HOME"};
  options.environment = {{"SDL_VIDEODRIVER", "dummy"}, {"SDL_AUDIODRIVER", "dummy"}};
  if (!dataHome.empty()) options.environment.push_back({"XDG_DATA_HOME", dataHome});
  return options;
}

// Waits until the file is exactly `text` (or the time is up).
bool WaitForText(const std::string &path, const std::string &text, int timeoutMs = 10000) {
  const int64_t deadline = MonotonicNowMs() + timeoutMs;
  while (ReadWholeFile(path) != text) {
    if (MonotonicNowMs() > deadline) return false;
    usleep(20000);
  }
  return true;
}

class RecordLock : public ::testing::Test {
 protected:
  ScratchFolder scratch;
  std::string dataHome, home, record;  // the first game records into data home
  void SetUp() override {
    scratch.Enter();
    dataHome = scratch.folder + "/data";
    home = dataHome + "/vgachess";
    record = home + "/weplayed.txt";
  }
  void TearDown() override { scratch.Leave(); }

  // The first game, as the menu starts it, once its header is written.
  void StartFirst(ChildProcess &first) {
    ASSERT_TRUE(first.Start(VGACHESS_BINARY, GameIn(scratch.folder, {"--record-in-data-home"}, dataHome)));
    ASSERT_TRUE(WaitForText(record, Header)) << first.Errors();
  }
};

struct SameRecord {
  const char *how;
  std::vector<std::string> options;  // after the answers
  bool inRecordFolder;               // started in the record's folder, else in the scratch folder
  bool sameDataHome;                 // with the first game's XDG_DATA_HOME
};

TEST_F(RecordLock, ASecondGameOnTheSameRecordRefusesBeforeWritingAByte) {
  ChildProcess first;
  StartFirst(first);
  ASSERT_EQ(symlink(record.c_str(), "link.txt"), 0);
  // clang-format off
  const SameRecord cases[] = {
      {"--record-in-data-home again", {"--record-in-data-home"}, false, true},
      {"--record with its full path", {"--record", record}, false, false},
      {"its plain name in its folder", {}, true, false},
      {"--record through a link", {"--record", "link.txt"}, false, false},
  };
  // clang-format on
  for (const SameRecord &c : cases) {
    SCOPED_TRACE(c.how);
    const std::string folder = c.inRecordFolder ? home : scratch.folder;
    const ChildOptions options = GameIn(folder, c.options, c.sameDataHome ? dataHome : "");
    const int64_t started = MonotonicNowMs();
    const ChildRun second = RunChild(VGACHESS_BINARY, options, "", 20000);
    EXPECT_EQ(second.exitCode, RecordInUseExitCode);
    EXPECT_LT(MonotonicNowMs() - started, 10000) << "it waited for the record";
    const std::string named = c.sameDataHome ? record : c.inRecordFolder ? "weplayed.txt" : c.options.back();
    EXPECT_EQ(second.errors, named + ": another vgachess is playing into it\n");
    EXPECT_EQ(second.output, "");
    EXPECT_EQ(ReadWholeFile(record), Header);
  }
  // The first game plays on, and ends as usual.
  first.Signal(SIGTERM);
  EXPECT_EQ(first.WaitExit(10000), 0);
  EXPECT_EQ(ReadWholeFile(record), Header + Trailer);
}

TEST_F(RecordLock, AGameKilledOutrightLetsGoOfItsRecord) {
  ChildProcess first;
  StartFirst(first);
  first.Signal(SIGKILL);
  ASSERT_EQ(first.WaitExit(10000), 128 + SIGKILL);
  ChildProcess second;
  ASSERT_TRUE(second.Start(VGACHESS_BINARY, GameIn(scratch.folder, {"--record-in-data-home"}, dataHome)));
  EXPECT_TRUE(WaitForText(record, Header + Header)) << second.Errors();
  second.Signal(SIGTERM);
  EXPECT_EQ(second.WaitExit(10000), 0);
  EXPECT_EQ(ReadWholeFile(record), Header + Header + Trailer);
  EXPECT_EQ(second.Errors(), "");
}

struct SideBySide {
  const char *how;
  const char *firstRecord, *secondRecord;  // --record of each
  bool plainFiles;                         // they are files that hold what the games write
};

TEST_F(RecordLock, GamesOnDifferentRecordsPlaySideBySide) {
  ASSERT_EQ(symlink("/dev/null", "nothing.txt"), 0);
  const SideBySide cases[] = {
      {"two files", "one.txt", "two.txt", true},
      {"a link to /dev/null for both", "nothing.txt", "nothing.txt", false},  // play without a record
  };
  for (const SideBySide &c : cases) {
    SCOPED_TRACE(c.how);
    ChildProcess first, second;
    ASSERT_TRUE(first.Start(VGACHESS_BINARY, GameIn(scratch.folder, {"--record", c.firstRecord})));
    if (c.plainFiles) {
      ASSERT_TRUE(WaitForText(c.firstRecord, Header)) << first.Errors();
    }
    ASSERT_TRUE(second.Start(VGACHESS_BINARY, GameIn(scratch.folder, {"--record", c.secondRecord})));
    if (c.plainFiles) {
      ASSERT_TRUE(WaitForText(c.secondRecord, Header)) << second.Errors();
    }
    usleep(300000);  // time enough to refuse, had either refused
    EXPECT_EQ(first.WaitExit(0), -1) << first.Errors();
    EXPECT_EQ(second.WaitExit(0), -1) << second.Errors();
    first.Signal(SIGTERM);
    second.Signal(SIGTERM);
    EXPECT_EQ(first.WaitExit(10000), 0);
    EXPECT_EQ(second.WaitExit(10000), 0);
    if (c.plainFiles) {
      EXPECT_EQ(ReadWholeFile(c.firstRecord), Header + Trailer);
      EXPECT_EQ(ReadWholeFile(c.secondRecord), Header + Trailer);
    }
  }
}

}  // namespace
