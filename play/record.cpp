// The record file: every game of every run appended to one text file, CR LF line ends.
// Each text goes to the file in one write as it is made, so a program that is killed
// loses nothing written.
#include <fcntl.h>
#include <unistd.h>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "play/play.h"

const char *const RecordFileName = "weplayed.txt";

static int recordFd = -1;

// No recovery: the window closed, one line on the console naming the file and the error,
// and the error's code as exit code. A failure that left errno unset still must not end
// with 0.
[[noreturn]] static void RecordFailure(int error) {
  int code = error != 0 ? error : EIO;
  CloseGraph();
  fprintf(stderr, "%s: %s\n", RecordFileName, strerror(code));
  exit(code);
}

static void WriteText(const char *text) {
  if (recordFd < 0) RecordFailure(EBADF);
  size_t left = strlen(text);
  while (left > 0) {
    ssize_t written = write(recordFd, text, left);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) RecordFailure(written < 0 ? errno : EIO);
    text += written;
    left -= size_t(written);
  }
}

static void WriteLine(const char *text) {
  char line[300];
  snprintf(line, sizeof line, "%s\r\n", text);
  WriteText(line);
}

// Append mode never truncates an existing record and creates a missing one. Opening does
// not wait: a FIFO with no reader fails at once instead of holding up the start. A file
// size limit is reported by the write that reaches it rather than ending the program
// with a signal.
void OpenRecord() {
  signal(SIGXFSZ, SIG_IGN);
  recordFd = open(RecordFileName, O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0666);
  if (recordFd < 0) RecordFailure(errno);
  int flags = fcntl(recordFd, F_GETFL);
  if (flags < 0 || fcntl(recordFd, F_SETFL, flags & ~O_NONBLOCK) < 0) RecordFailure(errno);
}

bool RecordIsOpen() { return recordFd >= 0; }

void WriteGameHeader() {
  static const char *const header[] = {" ",
                                       " ",
                                       "[Event \"?\"]",
                                       "[Site \"?\"]",
                                       "[Date \"?\"]",
                                       "[Round \"?\"]",
                                       "[Result \"?\"]",
                                       "[White \"?\"]",
                                       "[Black \"?\"]",
                                       " "};
  for (const char *line : header) WriteLine(line);
}

void WriteMoveRecord(const char *text, PieceCode moving) {
  if (moving > 0)
    WriteText(text);
  else
    WriteLine(text);
}

void WriteRecordTrailer() {
  WriteLine(" ");
  WriteLine(" ");
  WriteLine("End of games");
}

void CloseRecord() {
  int fd = recordFd;
  recordFd = -1;
  if (fd >= 0 && close(fd) != 0) RecordFailure(errno);
}

void MakeMoveText(PieceCode moving, int number, int fromFile, int fromRank, int toFile, int toRank, char separator,
                  char *out) {
  static const char pieceLetter[7] = {' ', 'K', 'Q', 'R', 'B', 'N', ' '};
  int kind = moving < 0 ? -moving : moving;
  char letter = kind <= 6 ? pieceLetter[kind] : ' ';
  int length = moving > 0 ? snprintf(out, 12, "%3d.", number) : snprintf(out, 12, "    ");
  if (length < 0 || length > 11) length = 11;  // a number of more than ten digits is cut
  char *p = out + length;
  *p++ = ' ';
  *p++ = letter;
  *p++ = char('a' + fromFile - 1);
  *p++ = char('0' + fromRank);
  *p++ = separator;
  *p++ = char('a' + toFile - 1);
  *p++ = char('0' + toRank);
  *p = '\0';
}
