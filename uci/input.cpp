// Reading the protocol's command lines from standard input, with fixed buffers only.
//
// The main loop waits for lines; a search or a perft only glances at what has arrived,
// through the engine's stop poll. Lines that arrive during a search and are not
// meant for it are put aside, in order, for the main loop; when no more fit, the work
// ends and the rest stay unread, so that none is lost.
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "uci/uci.h"

InputModeKind InputMode = InputIdle;
bool StopRequested;
bool QuitRequested;

namespace {

char pending[MaxLineLength + 1];  // bytes read from stdin, not yet taken as lines
int pendingStart, pendingEnd;
bool droppingLongLine;  // the rest of a too long line is being skipped
bool inputEnded;

char asideLines[1 << 17];  // lines put aside during a search, each ending in '\n'
int asideLength;
bool scanHalted;    // a `go` was put aside, or no more fit: the lines after it wait for the main loop
int lastLineStart;  // where in `pending` the line last taken began, to give it back

char pollLine[MaxLineLength + 1];

void Compact() {
  if (pendingStart == 0) return;
  memmove(pending, pending + pendingStart, size_t(pendingEnd - pendingStart));
  pendingEnd -= pendingStart;
  pendingStart = 0;
}

// Reads what stdin has, waiting for it when `wait` is set. False when nothing came.
bool ReadMore(bool wait) {
  if (inputEnded) return false;
  Compact();
  if (pendingEnd == MaxLineLength) {
    // A full buffer without a line end: the line is too long to be a command.
    pendingEnd = 0;
    droppingLongLine = true;
  }
  if (!wait && !StandardInputReady()) return false;
  for (;;) {
    ssize_t got = read(0, pending + pendingEnd, size_t(MaxLineLength - pendingEnd));
    if (got > 0) {
      pendingEnd += int(got);
      return true;
    }
    if (got < 0 && errno == EINTR) continue;
    inputEnded = true;  // end of input, or an error that will not go away
    return false;
  }
}

// Copies a line without its end, control characters (NUL included) as blanks.
void CopyClean(const char *from, int length, char *to, int size) {
  int n = 0;
  for (int i = 0; i < length && n < size - 1; i++) {
    unsigned char c = (unsigned char)from[i];
    if (c == '\r' && i == length - 1) break;
    to[n++] = (c < 32 || c == 127) ? ' ' : char(c);
  }
  to[n] = 0;
}

// Takes one complete line from the bytes read. False when none is complete yet.
bool TakePendingLine(char *line, int size) {
  for (;;) {
    char *start = pending + pendingStart;
    char *end = static_cast<char *>(memchr(start, '\n', size_t(pendingEnd - pendingStart)));
    if (!end) {
      if (inputEnded && pendingEnd > pendingStart && !droppingLongLine) {
        CopyClean(start, pendingEnd - pendingStart, line, size);  // a last line without its end
        lastLineStart = pendingStart;
        pendingStart = pendingEnd;
        return true;
      }
      return false;
    }
    int length = int(end - start);
    lastLineStart = pendingStart;
    pendingStart += length + 1;
    if (droppingLongLine) {
      droppingLongLine = false;
      Say("info string line longer than %d characters ignored", MaxLineLength);
      continue;
    }
    CopyClean(start, length, line, size);
    return true;
  }
}

bool TakeAsideLine(char *line, int size) {
  if (asideLength == 0) return false;
  char *end = static_cast<char *>(memchr(asideLines, '\n', size_t(asideLength)));
  int length = int(end - asideLines);
  CopyClean(asideLines, length, line, size);
  memmove(asideLines, end + 1, size_t(asideLength - length - 1));
  asideLength -= length + 1;
  return true;
}

// The line just taken goes back to the bytes read, to be taken again by the main loop.
void GiveBackLine() { pendingStart = lastLineStart; }

// False, with nothing put aside, when the line does not fit.
bool PutAside(const char *line) {
  int length = int(strlen(line));
  if (asideLength + length + 1 > int(sizeof asideLines)) return false;
  memcpy(asideLines + asideLength, line, size_t(length));
  asideLines[asideLength + length] = '\n';
  asideLength += length + 1;
  return true;
}

// The first word of a line, compared without copying.
bool FirstWordIs(const char *line, const char *word) {
  while (*line == ' ') line++;
  size_t n = strlen(word);
  return strncmp(line, word, n) == 0 && (line[n] == 0 || line[n] == ' ');
}

bool BlankLine(const char *line) {
  while (*line == ' ') line++;
  return *line == 0;
}

void HandleLineDuringWork(const char *line) {
  if (BlankLine(line)) return;
  if (FirstWordIs(line, "isready")) {
    Say("readyok");
  } else if (FirstWordIs(line, "quit")) {
    QuitRequested = true;
    StopRequested = true;
  } else if (FirstWordIs(line, "stop")) {
    StopRequested = true;
  } else if (FirstWordIs(line, "ponderhit")) {
    PonderHit();
  } else if (!PutAside(line)) {
    // No command may be lost: the work ends as at `stop`, and the main loop reads on.
    GiveBackLine();
    scanHalted = true;
    StopRequested = true;
  } else if (FirstWordIs(line, "go")) {
    scanHalted = true;
    StopRequested = true;  // a new search (or perft) replaces the running one
  }
}

}  // namespace

void Say(const char *format, ...) {
  va_list args;
  va_start(args, format);
  vfprintf(stdout, format, args);
  va_end(args);
  fputc('\n', stdout);
  fflush(stdout);
}

bool NextCommandLine(char *line, int size) {
  scanHalted = false;
  if (TakeAsideLine(line, size)) return true;
  for (;;) {
    if (TakePendingLine(line, size)) return true;
    if (!ReadMore(true) && inputEnded && !TakePendingLine(line, size)) return false;
  }
}

void PollInputDuringWork() {
  while (!scanHalted) {
    if (TakePendingLine(pollLine, sizeof pollLine)) {
      HandleLineDuringWork(pollLine);
      continue;
    }
    if (!ReadMore(false)) break;
  }
  // At the end of input nobody is left to send `stop`: a search ends now, while a perft
  // counts on to its total, as a script that pipes it in expects. The lines read before
  // the end are still carried out.
  if (inputEnded && !scanHalted && pendingStart == pendingEnd && InputMode == InputSearch) StopRequested = true;
}

void WaitForStop(bool infinite) {
  InputModeKind saved = InputMode;
  InputMode = InputSearch;
  for (;;) {
    PollInputDuringWork();
    if (StopRequested || QuitRequested || scanHalted || (!infinite && !Pondering)) break;
    struct pollfd fd = {0, POLLIN, 0};
    poll(&fd, 1, -1);
  }
  InputMode = saved;
}
