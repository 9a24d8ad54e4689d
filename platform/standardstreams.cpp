// A program started with its standard input, output or error closed would hand that
// descriptor to the next file it opens, and every message meant for the console would
// land in that file. Each closed one is given /dev/null instead. And a line said on the
// console while the game plays must not end it when nobody reads it any more.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>

#include "platform/platform.h"

void OpenMissingStandardStreams() {
  for (int fd = 0; fd <= 2; fd++) {
    if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    // The lower descriptors are open by now, so open() takes exactly this one.
    // Without /dev/null there is nothing better to give it.
    (void)open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
  }
}

// SIGPIPE is held back while the line is written; one that the write raised is taken
// before it is let through again, and the failed stream may write the next line.
void SayOnConsole(const char *text) {
#if defined(__EMSCRIPTEN__)
  printf("%s\n", text);  // the page's line: no pipe and no signals
  fflush(stdout);
#else
  sigset_t pipeSignal, before;
  sigemptyset(&pipeSignal);
  sigaddset(&pipeSignal, SIGPIPE);
  sigprocmask(SIG_BLOCK, &pipeSignal, &before);
  printf("%s\n", text);
  if (fflush(stdout) != 0) clearerr(stdout);
  const timespec none = {0, 0};
  while (sigtimedwait(&pipeSignal, nullptr, &none) > 0) {
  }
  sigprocmask(SIG_SETMASK, &before, nullptr);
#endif
}
