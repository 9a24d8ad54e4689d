// The game binary started where there is no display: it must stop with the graphics
// error instead of running on with nothing visible.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tests/child_process.h"

namespace {

struct RunResult {
  bool exited = false;  // ended by itself before the deadline
  int exitCode = -1;
  std::string output;  // standard output and standard error together
};

// Runs the game in a fresh temporary folder (it writes its record there) with
// `stdinText` as its console input and every display variable removed, except an
// explicit `videoDriver` when one is given. After `seconds` a still running program
// is sent SIGTERM (and SIGKILL two seconds later).
RunResult RunGame(const char *stdinText, const char *videoDriver, int seconds) {
  RunResult result;
  char folder[] = "/tmp/vgachess-nodisplay-XXXXXX";
  if (!mkdtemp(folder)) return result;
  ChildOptions options;
  options.folder = folder;
  options.errorsToOutput = true;
  // XDG_RUNTIME_DIR too: else Wayland would look for its default socket there.
  options.unsetEnvironment = {"DISPLAY", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR", "SDL_VIDEODRIVER"};
  options.environment = {{"SDL_AUDIODRIVER", "dummy"}};  // no sound device needed for these runs
  if (videoDriver) options.environment.push_back({"SDL_VIDEODRIVER", videoDriver});
  ChildRun run = RunChild(VGACHESS_BINARY, options, stdinText, seconds * 1000);
  result.exited = run.endedByItself;
  result.exitCode = run.exitCode;
  result.output = run.output;
  std::string cleanup = std::string("rm -rf ") + folder;
  if (std::system(cleanup.c_str()) != 0) ADD_FAILURE() << "could not remove " << folder;
  return result;
}

TEST(NoDisplay, GraphicsErrorAndExitCodeOne) {
  RunResult run = RunGame("5\n5\n0\n", nullptr, 20);
  EXPECT_TRUE(run.exited) << "the program ran on without a display; output:\n" << run.output;
  EXPECT_EQ(run.exitCode, 1) << run.output;
  EXPECT_NE(run.output.find("EGA/VGA: "), std::string::npos) << run.output;
}

// An explicit choice of SDL's dummy driver is respected: the game starts, waits for
// keys, and a termination request ends it as closing the window does.
TEST(NoDisplay, AnExplicitVideoDriverIsHonoured) {
  RunResult run = RunGame("5\n5\n0\n", "dummy", 2);
  EXPECT_FALSE(run.exited) << "exit code " << run.exitCode << "; output:\n" << run.output;
  EXPECT_EQ(run.output.find("EGA/VGA"), std::string::npos) << run.output;
  EXPECT_EQ(run.exitCode, 0) << run.output;
}

}  // namespace
