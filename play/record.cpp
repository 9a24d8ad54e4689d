// The record file: every game of every run appended to one text file, CR LF line ends.
// Each write is flushed at once, so a program that is killed loses nothing written.
#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "play/play.h"

const char *const RecordFileName = "weplayed.txt";

static FILE *recordFile;

// No recovery: the program ends with the error's code. A failure that left errno unset
// still must not end with 0, which would report success.
[[noreturn]] static void RecordFailure() {
  int code = errno != 0 ? errno : EIO;
  exit(code);
}

static void WriteText(const char *text) {
  errno = 0;
  if (recordFile == nullptr || fputs(text, recordFile) == EOF || fflush(recordFile) == EOF) RecordFailure();
}

static void WriteLine(const char *text) {
  char line[300];
  snprintf(line, sizeof line, "%s\r\n", text);
  WriteText(line);
}

// Append mode never truncates an existing record and creates a missing one.
void OpenRecord() {
  errno = 0;
  recordFile = fopen(RecordFileName, "ab");
  if (recordFile == nullptr) RecordFailure();
}

bool RecordIsOpen() { return recordFile != nullptr; }

void WriteGameHeader() {
  static const char *const header[] = {
      " ", " ", "[Event \"?\"]", "[Site \"?\"]", "[Date \"?\"]", "[Round \"?\"]",
      "[Result \"?\"]", "[White \"?\"]", "[Black \"?\"]", " "};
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
  FILE *file = recordFile;
  recordFile = nullptr;
  errno = 0;
  if (file != nullptr && fclose(file) == EOF) RecordFailure();
}

void MakeMoveText(PieceCode moving, int number, int fromFile, int fromRank, int toFile, int toRank,
                  char separator, char *out) {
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
