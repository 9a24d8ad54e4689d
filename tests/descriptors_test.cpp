// The game program and its standard descriptors: one that is closed at the start never
// becomes the record. (Every failure of the record itself is a row of faults_test.)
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
    // The answers as options: a closed standard input reads as an empty one, whose
    // questions the window would ask.
    options.arguments = {"--player-minutes", "5", "--computer-minutes", "5", "--bonus", "0"};
    ChildProcess game;
    ASSERT_TRUE(game.Start(VGACHESS_BINARY, options));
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

}  // namespace
