// vgachess-windowbench [PAIRS]: the window's cost with each of SDL's renderers, under the
// X display in DISPLAY (e.g. `xvfb-run -a build/vgachess-windowbench`). Each run is a fresh
// process that starts as the game starts (the start-up with its answers given, the window,
// the first game's screen) and reports when the board's first frame has been shown, and
// then its memory (resident set, its peak) and threads, and how long a frame of a changed
// screen (the board turned, then shown by a rest of 4 ms as the waits take it) takes after. The software renderer (the
// game's choice) and the OpenGL one (SDL's first choice, on a machine without a graphics card Mesa's software
// rasteriser llvmpipe) run in turn, chosen with SDL_RENDER_DRIVER, PAIRS times (default 9); it prints each figure's
// median with its range, and the median of the pairs' ratios of the first frame.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "play/play.h"

namespace {

constexpr int FramesTimed = 30;

int64_t MonotonicNanos() {
  timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return int64_t(now.tv_sec) * 1000000000 + now.tv_nsec;
}

// A field of /proc/self/status in kibibytes or as a count ("VmRSS:", "Threads:").
long StatusField(const char *name) {
  FILE *status = fopen("/proc/self/status", "r");
  if (!status) return -1;
  char line[256];
  long value = -1;
  while (fgets(line, sizeof line, status))
    if (strncmp(line, name, strlen(name)) == 0) value = atol(line + strlen(name));
  fclose(status);
  return value;
}

// The child: the game's start-up and first screen; prints the time the frame was shown,
// the renderer's name, and its memory and threads then.
int RunOnce() {
  char *arguments[] = {const_cast<char *>("vgachess"), const_cast<char *>("--player-minutes=5"),
                       const_cast<char *>("--computer-minutes=5"), const_cast<char *>("--bonus=0"),
                       const_cast<char *>("--record=/dev/null")};
  if (ParseOptions(5, arguments) >= 0) return 2;
  if (RunStartup(stdin, stdout) != 0) return 1;
  NewGame();
  DrawCursor();
  IdleBriefly();  // shows the changed screen
  const int64_t shown = MonotonicNanos();
  const long resident = StatusField("VmRSS:"), threads = StatusField("Threads:");
  // Frames of a changed screen, each shown by a rest of the waits (which sleeps 4 ms too).
  for (int frame = 0; frame < FramesTimed; frame++) {
    TurnBoard();
    IdleBriefly();
  }
  const int64_t framesDone = MonotonicNanos();
  printf("%lld %ld %ld %ld %lld\n", (long long)shown, resident, StatusField("VmHWM:"), threads,
         (long long)(framesDone - shown));
  fflush(stdout);
  _exit(0);  // as the game leaves SDL's teardown out
}

struct Run {
  double firstFrameMs, frameMs;
  long residentKib, peakKib, threads;
};

// One run in a fresh process, with SDL_RENDER_DRIVER set to `driver`.
bool Measure(const char *self, const char *driver, Run &run) {
  int out[2];
  if (pipe(out) != 0) return false;
  const int64_t start = MonotonicNanos();
  const pid_t child = fork();
  if (child == 0) {
    dup2(out[1], 1);
    close(out[0]);
    close(out[1]);
    setenv("SDL_RENDER_DRIVER", driver, 1);
    setenv("VGACHESS_WINDOWBENCH_CHILD", "1", 1);
    execl(self, self, static_cast<char *>(nullptr));
    _exit(127);
  }
  close(out[1]);
  char line[256] = "";
  FILE *from = fdopen(out[0], "r");
  const bool read = from && fgets(line, sizeof line, from);
  if (from) fclose(from);
  int status = 0;
  waitpid(child, &status, 0);
  long long shown = 0, frames = 0;
  if (!read ||
      sscanf(line, "%lld %ld %ld %ld %lld", &shown, &run.residentKib, &run.peakKib, &run.threads, &frames) != 5)
    return false;
  run.firstFrameMs = double(shown - start) / 1e6;
  run.frameMs = double(frames) / 1e6 / FramesTimed;
  return true;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

void PrintFigure(const char *what, const std::vector<double> &values, const char *unit) {
  printf("  %-22s median %8.1f %s   (%.1f .. %.1f)\n", what, Median(values), unit,
         *std::min_element(values.begin(), values.end()), *std::max_element(values.begin(), values.end()));
}

}  // namespace

int main(int argc, char **argv) {
  if (getenv("VGACHESS_WINDOWBENCH_CHILD")) return RunOnce();
  const int pairs = argc > 1 ? atoi(argv[1]) : 9;
  if (pairs < 1) {
    fprintf(stderr, "usage: vgachess-windowbench [PAIRS]\n");
    return 2;
  }
  const char *const drivers[2] = {"software", "opengl"};
  std::vector<double> frame[2], later[2], resident[2], peak[2], threads[2], ratios;
  for (int pair = 0; pair < pairs; pair++) {
    Run runs[2];
    for (int which = 0; which < 2; which++)
      if (!Measure(argv[0], drivers[which], runs[which])) {
        fprintf(stderr, "vgachess-windowbench: the window did not start (DISPLAY=%s)\n",
                getenv("DISPLAY") ? getenv("DISPLAY") : "");
        return 1;
      }
    for (int which = 0; which < 2; which++) {
      frame[which].push_back(runs[which].firstFrameMs);
      later[which].push_back(runs[which].frameMs);
      resident[which].push_back(runs[which].residentKib / 1024.0);
      peak[which].push_back(runs[which].peakKib / 1024.0);
      threads[which].push_back(double(runs[which].threads));
    }
    ratios.push_back(runs[0].firstFrameMs / runs[1].firstFrameMs);
  }
  for (int which = 0; which < 2; which++) {
    printf("SDL_RENDER_DRIVER=%s, %d runs:\n", drivers[which], pairs);
    PrintFigure("first frame", frame[which], "ms");
    PrintFigure("a turned board shown", later[which], "ms");
    PrintFigure("memory resident", resident[which], "MiB");
    PrintFigure("memory at its peak", peak[which], "MiB");
    PrintFigure("threads", threads[which], "");
  }
  printf("first frame, software / opengl: median ratio %.2f (%.2f .. %.2f)\n", Median(ratios),
         *std::min_element(ratios.begin(), ratios.end()), *std::max_element(ratios.begin(), ratios.end()));
  return 0;
}
