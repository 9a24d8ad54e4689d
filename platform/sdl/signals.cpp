// Termination requests from outside (SIGTERM, SIGINT, SIGHUP: a kill, Ctrl-C, the closed
// terminal that started the game) end the game as closing its window does, so the record
// gets its closing lines. The handler only notes the signal; the window's servicing acts on
// it, at the same places where a close request from the window is taken.
#include <signal.h>

#include "platform/backend.h"

static volatile sig_atomic_t endRequested = 0;

static void NoteEndRequest(int) { endRequested = 1; }

// A signal the program was started with ignored (nohup, a background job) stays ignored.
static void CatchUnlessIgnored(int number) {
  struct sigaction previous = {};
  if (sigaction(number, nullptr, &previous) == 0 && previous.sa_handler == SIG_IGN) return;
  struct sigaction action = {};
  action.sa_handler = NoteEndRequest;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(number, &action, nullptr);
}

void CatchEndSignals() {
  CatchUnlessIgnored(SIGTERM);
  CatchUnlessIgnored(SIGINT);
  CatchUnlessIgnored(SIGHUP);
}

bool TakeEndRequest() {
  if (!endRequested) return false;
  endRequested = 0;
  return true;
}
