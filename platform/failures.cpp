// A failure that ends the program is said on the console; a program started from a menu or
// a file manager has none the player can see, so there it is said in a message box too.
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "platform/platform.h"

constexpr int MessageBoxTextSize = 1024;

void ReportFailure(const char *text) {
  fputs(text, stderr);
  fflush(stderr);
  if (isatty(STDERR_FILENO)) return;
  // The console's lines may begin or end with an empty line; the box shows the words alone.
  const char *start = text + strspn(text, "\n");
  int length = int(strlen(start));
  while (length > 0 && start[length - 1] == '\n') length--;
  char shown[MessageBoxTextSize];
  snprintf(shown, sizeof shown, "%.*s", length, start);
  ShowMessageBox(shown);
}
