// The platform backend of the engine protocol front end: no window, no keyboard and no
// sound. The drawing operations come from the shared raster and draw into an unseen
// framebuffer; standard input is read by the search's stop poll (SearchShouldStop); the
// clock is a monotonic one, so that a change of the wall clock cannot distort a search's
// timing. The random generator is the shared one.
#include <poll.h>
#include <time.h>

#include "engine/engine.h"
#include "game/game.h"
#include "platform/platform.h"
#include "uci/uci.h"

int64_t HardDeadlineMs;
int64_t NodeLimit;

namespace {

int graphResult = GrOk;
int64_t lastPollMs;

}  // namespace

int64_t MonotonicMs() {
  struct timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return int64_t(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

#ifdef __EMSCRIPTEN__
// Under node, standard input cannot be looked at without waiting for it: the work is not
// interrupted, and the commands sent meanwhile are read when it has ended.
bool StandardInputReady() { return false; }
#else
bool StandardInputReady() {
  struct pollfd fd = {0, POLLIN, 0};
  return poll(&fd, 1, 0) > 0;
}
#endif

bool SearchShouldStop() {
  if (InputMode == InputIdle) return false;
  int64_t now = MonotonicMs();
  // The limits leave the first iteration whole, so that even the smallest one gives
  // its move; `stop` ends it at once.
  if (InputMode == InputSearch && IterationDepth > 1) {
    if (HardDeadlineMs && now >= HardDeadlineMs) StopRequested = true;
    if (NodeLimit && 100 * int64_t(NodeHundreds) + NodeUnits >= NodeLimit) StopRequested = true;
  }
  if (now != lastPollMs) {  // a look at stdin at most once a millisecond
    lastPollMs = now;
    PollInputDuringWork();
  }
  if (InputMode == InputPerft) {
    if (StopRequested) PerftAbandoned = true;
    return false;  // a perft has no use for the key
  }
  return StopRequested;
}

int RegisterBGIdriver() { return 0; }
void InitGraph() { graphResult = GrOk; }
int GraphResult() { return graphResult; }
const char *GraphErrorMsg(int) { return "no graphics in the engine protocol front end"; }
void CloseGraph() {}

void Sound(int) {}
void NoSound() {}

TimeOfDay GetTime() {
  int64_t hundredths = MonotonicMs() / 10;
  TimeOfDay t;
  t.hundredths = uint16_t(hundredths % 100);
  t.second = uint16_t(hundredths / 100 % 60);
  t.minute = uint16_t(hundredths / 6000 % 60);
  t.hour = uint16_t(hundredths / 360000 % 24);
  return t;
}

void IdleBriefly() {
  struct timespec rest = {0, 4000000};
  nanosleep(&rest, nullptr);
}

void SetCloseHandler(void (*)()) {}   // there is no window to close
void ShowMessageBox(const char *) {}  // a protocol front end has only its console
void RecordFileCut() {}               // nor a record
