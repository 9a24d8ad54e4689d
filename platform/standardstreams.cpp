// A program started with its standard input, output or error closed would hand that
// descriptor to the next file it opens, and every message meant for the console would
// land in that file. Each closed one is given /dev/null instead.
#include <fcntl.h>
#include <unistd.h>
#include <cerrno>

#include "platform/platform.h"

void OpenMissingStandardStreams() {
  for (int fd = 0; fd <= 2; fd++) {
    if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    // The lower descriptors are open by now, so open() takes exactly this one.
    // Without /dev/null there is nothing better to give it.
    (void)open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
  }
}
