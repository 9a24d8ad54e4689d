// The game binary started where there is no display: it must stop with the graphics
// error instead of running on with nothing visible.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

struct RunResult {
  bool exited = false;  // ended by itself before the deadline
  int exitCode = -1;
  std::string output;   // standard output and standard error together
};

// Runs the game in a fresh temporary folder (it writes its record there) with
// `stdinText` as its console input and every display variable removed, except an
// explicit `videoDriver` when one is given. After `seconds` a still running program
// is sent SIGTERM (and SIGKILL two seconds later).
RunResult RunGame(const char *stdinText, const char *videoDriver, int seconds) {
  RunResult result;
  char folder[] = "/tmp/vgachess-nodisplay-XXXXXX";
  if (!mkdtemp(folder)) return result;
  int toChild[2], fromChild[2];
  if (pipe(toChild) != 0 || pipe(fromChild) != 0) return result;
  pid_t pid = fork();
  if (pid == 0) {
    dup2(toChild[0], 0);
    dup2(fromChild[1], 1);
    dup2(fromChild[1], 2);
    close(toChild[1]);
    close(fromChild[0]);
    if (chdir(folder) != 0) _exit(126);
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    unsetenv("XDG_RUNTIME_DIR");  // else Wayland would look for its default socket there
    unsetenv("SDL_VIDEODRIVER");
    if (videoDriver) setenv("SDL_VIDEODRIVER", videoDriver, 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);  // no sound device needed for these runs
    execl(VGACHESS_BINARY, VGACHESS_BINARY, static_cast<char *>(nullptr));
    _exit(127);
  }
  close(toChild[0]);
  close(fromChild[1]);
  ssize_t written = write(toChild[1], stdinText, std::strlen(stdinText));
  (void)written;
  close(toChild[1]);

  auto start = std::chrono::steady_clock::now();
  bool terminated = false, killed = false;
  int status = 0;
  bool endOfOutput = false;
  for (;;) {
    pollfd p = {endOfOutput ? -1 : fromChild[0], POLLIN, 0};
    if (poll(&p, 1, 100) > 0) {
      char buffer[4096];
      ssize_t n = read(fromChild[0], buffer, sizeof buffer);
      if (n > 0) result.output.append(buffer, static_cast<size_t>(n));
      if (n <= 0) endOfOutput = true;
    }
    pid_t done = waitpid(pid, &status, WNOHANG);
    if (done == pid) break;
    double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!terminated && elapsed > seconds) {
      kill(pid, SIGTERM);
      terminated = true;
    }
    if (!killed && elapsed > seconds + 2) {
      kill(pid, SIGKILL);
      killed = true;
    }
  }
  char buffer[4096];
  ssize_t n;
  fcntl(fromChild[0], F_SETFL, O_NONBLOCK);
  while ((n = read(fromChild[0], buffer, sizeof buffer)) > 0) result.output.append(buffer, static_cast<size_t>(n));
  close(fromChild[0]);
  result.exited = !terminated;
  if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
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
