// The record file: every game of every run appended to one text file, CR LF line ends.
// Each text goes to the file in one write as it is made, so a program that is killed
// loses nothing written. The same layout is read back here for the PGN converter.
#include "game/record.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/platform.h"

const char *const RecordTagNames[RecordTagCount] = {"Event", "Site", "Date", "Round", "Result", "White", "Black"};

static const char *const BlankLine = " ";
static const char *const EndOfRunLine = "End of games";

static const char *openedPath = DefaultRecordPath;  // the record opened last, for the messages
static int recordFd = -1;

// ---------------------------------------------------------------- writing

// The end of the program over its record: the window closed, the record let go (another
// game may take it while the player reads the message), one line naming the file.
[[noreturn]] static void EndOverRecord(const char *reason, int code) {
  CloseGraph();
  if (recordFd >= 0) close(recordFd);
  recordFd = -1;
  char line[PATH_MAX + 200];
  snprintf(line, sizeof line, "%s: %s\n", openedPath, reason);
  ReportFailure(line);
  exit(code);
}

// No recovery: the error's code is the exit code. A failure that left errno unset still
// must not end with 0.
[[noreturn]] static void RecordFailure(int error) {
  const int code = error != 0 ? error : EIO;
  EndOverRecord(strerror(code), code);
}

// One game at a time writes into a record: a second one would interleave its lines with
// the first's. The lock belongs to the open file, so it goes with the process however that
// ends, SIGKILL included. Only a plain file is locked, as /dev/null or a FIFO takes any
// number of games; on a file system without locks the game plays as it always has.
static void LockRecord() {
  struct stat info;
  if (fstat(recordFd, &info) != 0 || !S_ISREG(info.st_mode)) return;
  while (flock(recordFd, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    if (errno == EWOULDBLOCK) EndOverRecord("another vgachess is playing into it", RecordInUseExitCode);
    return;
  }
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
void OpenRecord(const char *path) {
  openedPath = path;
  signal(SIGXFSZ, SIG_IGN);
  recordFd = open(path, O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0666);
  if (recordFd < 0) RecordFailure(errno);
  int flags = fcntl(recordFd, F_GETFL);
  if (flags < 0 || fcntl(recordFd, F_SETFL, flags & ~O_NONBLOCK) < 0) RecordFailure(errno);
  LockRecord();
}

bool RecordIsOpen() { return recordFd >= 0; }

// `[Name "value"]`
static void WriteTag(const char *name, const char *value) {
  char line[100];
  snprintf(line, sizeof line, "[%s \"%s\"]", name, value);
  WriteLine(line);
}

void WriteGameHeader() {
  WriteLine(BlankLine);
  WriteLine(BlankLine);
  for (const char *name : RecordTagNames) WriteTag(name, "?");
  WriteLine(BlankLine);
}

void WriteMoveRecord(const char *text, PieceCode moving) {
  if (moving > 0)
    WriteText(text);
  else
    WriteLine(text);
}

// One write: a line completed and the end after it.
void WriteGameEnd(GameEnd end, bool afterWhitesMove) {
  char line[100];
  snprintf(line, sizeof line, "%s{%s} %s\r\n", afterWhitesMove ? " \r\n" : "", GameEnds[end].text,
           GameEnds[end].result);
  WriteText(line);
}

void WriteRecordTrailer() {
  WriteLine(BlankLine);
  WriteLine(BlankLine);
  WriteLine(EndOfRunLine);
}

void CloseRecord() {
  int fd = recordFd;
  recordFd = -1;
  if (fd >= 0 && close(fd) != 0) RecordFailure(errno);
}

int64_t RecordLength() {
  if (recordFd < 0) return -1;
  const off_t end = lseek(recordFd, 0, SEEK_END);
  return end < 0 ? -1 : int64_t(end);
}

// Cutting a device changes nothing it has shown (a terminal) or kept (none: the null
// device), and a pipe's reader already has what was written.
bool RecordCanBeCut() {
  struct stat info;
  if (recordFd < 0 || fstat(recordFd, &info) != 0) return false;
  return S_ISREG(info.st_mode) || S_ISCHR(info.st_mode);
}

void CutRecord(int64_t length) {
  struct stat info;
  if (recordFd < 0) RecordFailure(EBADF);
  if (fstat(recordFd, &info) != 0) RecordFailure(errno);
  if (!S_ISREG(info.st_mode)) return;
  while (ftruncate(recordFd, off_t(length)) != 0)
    if (errno != EINTR) RecordFailure(errno);
  RecordFileCut();
}

char RecordPieceLetter(int type) { return type >= King && type < Pawn ? PieceLetters[type] : ' '; }

// The from-square, the separator and the to-square at `p`; returns the end.
static char *WriteSquares(char *p, int fromFile, int fromRank, int toFile, int toRank, char separator) {
  *p++ = char('a' + fromFile - 1);
  *p++ = char('0' + fromRank);
  *p++ = separator;
  *p++ = char('a' + toFile - 1);
  *p++ = char('0' + toRank);
  *p = '\0';
  return p;
}

void MakeMoveText(PieceCode moving, int number, int fromFile, int fromRank, int toFile, int toRank, char separator,
                  char *out) {
  int length = moving > 0 ? snprintf(out, 12, "%3d.", number) : snprintf(out, 12, "    ");
  if (length < 0 || length > 11) length = 11;  // a number of more than ten digits is cut
  char *p = out + length;
  *p++ = ' ';
  *p++ = RecordPieceLetter(PieceType(moving));
  WriteSquares(p, fromFile, fromRank, toFile, toRank, separator);
}

void WriteAppliedMove(const AppliedMove &applied, int fromFile, int fromRank, int toFile, int toRank, char *text) {
  MakeMoveText(applied.moving, moveNumber, fromFile, fromRank, toFile, toRank, applied.separator, text);
  WriteMoveRecord(text, applied.moving);
}

void RecordedMoveName(const RecordedMove &move, char *out) {
  char *p = out;
  if (move.letter != ' ') *p++ = move.letter;
  WriteSquares(p, move.fromFile, move.fromRank, move.toFile, move.toRank, move.separator);
}

// ---------------------------------------------------------------- reading

namespace {

// Where the reading stands: the lines that may come next. After a line that does not fit,
// nothing does until the next game's header begins.
// A line of White's move alone completed with a blank may be followed by the game's end,
// as a full move line may; after the end only the next header or the run's end may come.
enum ReadState {
  OutsideGames,
  FirstBlank,
  SecondBlank,
  InTags,
  HeaderEnd,
  InMoves,
  MoveLineEnded,
  AfterEnd,
  SkippingToHeader
};

struct RecordReader {
  RecordReadingHooks hooks;
  RecordedGame game;  // the game being read
  bool gameOpen;      // its header has begun and it has not been handed on yet
  int tagsRead;
  int gamesBegun;  // headers met so far
};

RecordReader reader;

// `[Name "value"]` with a value that is a valid PGN string.
bool ReadTag(const std::string &line, const char *name, std::string &value) {
  const size_t nameLength = strlen(name);
  if (line.size() < nameLength + 5 || line[0] != '[' || line.compare(1, nameLength, name) != 0 ||
      line.compare(1 + nameLength, 2, " \"") != 0 || line.compare(line.size() - 2, 2, "\"]") != 0)
    return false;
  value.assign(line, nameLength + 3, line.size() - nameLength - 5);
  for (size_t i = 0; i < value.size(); i++) {
    const unsigned char c = value[i];
    if (c < ' ' || c > '~' || c == '"') return false;
    if (c == '\\' && (++i == value.size() || (value[i] != '\\' && value[i] != '"'))) return false;
  }
  return true;
}

bool IsFile(char c) { return c >= 'a' && c <= 'h'; }
bool IsRank(char c) { return c >= '1' && c <= '8'; }
bool IsRecordPieceLetter(char c) { return c == RecordPieceLetter(PieceTypeOfLetter(c)); }

// The last seven characters of a move's text: blank, piece letter, from-square,
// separator, to-square.
bool ReadMoveBody(const char *p, int line, RecordedMove &m) {
  if (p[0] != ' ' || p[1] == '\0' || !IsRecordPieceLetter(p[1]) || !IsFile(p[2]) || !IsRank(p[3]) ||
      (p[4] != '-' && p[4] != 'x') || !IsFile(p[5]) || !IsRank(p[6]))
    return false;
  m = {line, p[1], int8_t(p[2] - 'a' + 1), int8_t(p[3] - '0'), int8_t(p[5] - 'a' + 1), int8_t(p[6] - '0'), p[4]};
  return true;
}

enum MoveLineShape { NoMoveLine, FullMove, WhiteThenBlank, WhiteAlone };

// A move line of the open game: White's text with the next move number, then Black's
// text, a single blank (a header or the run's end follows on the same line) or nothing
// (the record's last line, cut after White's move).
MoveLineShape ReadMoveLine(const std::string &line, int lineNumber, RecordedMove &white, RecordedMove &black) {
  // The game's move counter stops at its largest value; so does the recorded number.
  const size_t fullMoves = reader.game.moves.size() / 2 + 1;
  const int number = fullMoves < INT16_MAX ? int(fullMoves) : INT16_MAX;
  char prefix[16];
  const size_t n = size_t(snprintf(prefix, sizeof prefix, "%3d.", number));
  if (line.size() < n + 7 || line.compare(0, n, prefix) != 0 || !ReadMoveBody(line.c_str() + n, lineNumber, white))
    return NoMoveLine;
  const char *rest = line.c_str() + n + 7;
  if (rest[0] == '\0') return WhiteAlone;
  if (strcmp(rest, BlankLine) == 0) return WhiteThenBlank;
  if (strlen(rest) == 11 && strncmp(rest, "    ", 4) == 0 && ReadMoveBody(rest + 4, lineNumber, black)) return FullMove;
  return NoMoveLine;
}

void FinishGame() {
  if (!reader.gameOpen) return;
  reader.hooks.gameRead(reader.game);
  reader.gameOpen = false;
}

// `{TEXT} RESULT`: words of printable characters without braces, and a result of PGN's.
bool ReadGameEnd(const std::string &line, std::string &text, std::string &result) {
  const size_t close = line.find('}');
  if (line.empty() || line[0] != '{' || close == std::string::npos || close < 2 || line.compare(close, 2, "} ") != 0)
    return false;
  for (size_t i = 1; i < close; i++)
    if (line[i] < ' ' || line[i] > '~' || line[i] == '{') return false;
  const std::string given(line, close + 2);
  if (given != "1-0" && given != "0-1" && given != "1/2-1/2") return false;
  text.assign(line, 1, close - 1);
  result = given;
  return true;
}

void BeginGame(const std::string &eventValue) {
  RecordedGame &game = reader.game;
  game.number = ++reader.gamesBegun;
  game.moves.clear();
  game.endText.clear();
  game.endResult.clear();
  for (std::string &tag : game.tags) tag.clear();
  game.tags[0] = eventValue;
  reader.tagsRead = 1;
  reader.gameOpen = true;
}

// Takes one line (without its line end); returns the state for the next one, or false
// when the line does not belong there.
bool ReadLine(ReadState &state, const std::string &line, int lineNumber, bool lastLine) {
  const bool blank = line == BlankLine;
  std::string value;
  RecordedGame &game = reader.game;
  switch (state) {
    case SkippingToHeader:
      if (!ReadTag(line, RecordTagNames[0], value)) return true;
      BeginGame(value);
      state = InTags;
      return true;
    case OutsideGames:
      if (!blank) return false;
      state = FirstBlank;
      return true;
    case MoveLineEnded:
      if (ReadGameEnd(line, game.endText, game.endResult)) {
        state = AfterEnd;
        return true;
      }
      [[fallthrough]];
    case FirstBlank:
      if (!blank) return false;
      state = SecondBlank;
      return true;
    case AfterEnd:
      if (!blank) return false;
      state = FirstBlank;
      return true;
    case SecondBlank:
      if (ReadTag(line, RecordTagNames[0], value)) {
        FinishGame();
        BeginGame(value);
        state = InTags;
        return true;
      }
      if (line != EndOfRunLine) return false;
      FinishGame();
      state = OutsideGames;
      return true;
    case InTags:
      if (!ReadTag(line, RecordTagNames[reader.tagsRead], value)) return false;
      game.tags[reader.tagsRead++] = value;
      if (reader.tagsRead == RecordTagCount) state = HeaderEnd;
      return true;
    case HeaderEnd:
      if (!blank) return false;
      state = InMoves;
      return true;
    case InMoves: {
      if (blank) {
        state = FirstBlank;
        return true;
      }
      if (ReadGameEnd(line, game.endText, game.endResult)) {
        state = AfterEnd;
        return true;
      }
      RecordedMove white, black;
      switch (ReadMoveLine(line, lineNumber, white, black)) {
        case FullMove:
          game.moves.push_back(white);
          game.moves.push_back(black);
          return true;
        case WhiteThenBlank:
          game.moves.push_back(white);
          state = MoveLineEnded;
          return true;
        case WhiteAlone:
          if (!lastLine) return false;
          game.moves.push_back(white);
          return true;
        case NoMoveLine:
          return false;
      }
    }
  }
  return false;
}

// A line that does not fit ends the game it stands in, which is handed over as read so far,
// and the reading goes on with the next game's header; the line itself may begin it, unless
// it was cut.
void RefuseLine(ReadState &state, const std::string &line, int lineNumber, bool whole) {
  const bool open = reader.gameOpen;
  reader.gameOpen = false;
  reader.hooks.lineRefused(lineNumber, open ? reader.game.number : reader.gamesBegun + 1,
                           open ? &reader.game : nullptr);
  state = SkippingToHeader;
  if (whole) ReadLine(state, line, lineNumber, false);
}

// The lines of a file through a buffer of fixed size, each at most LineLimit characters:
// a longer one, which no record holds, is cut there and never fits.
constexpr size_t LineLimit = 4096;
constexpr size_t ChunkSize = 65536;

struct LineSource {
  FILE *file;
  char chunk[ChunkSize];
  size_t start = 0, end = 0;
  bool atEnd = false;

  // The next line into `line` without its LF; false at the end of the file or on a read
  // error. `ended` tells whether an LF ended it, `cut` whether it was longer than LineLimit.
  bool Next(std::string &line, bool &ended, bool &cut) {
    line.clear();
    cut = false;
    bool any = false;
    for (;;) {
      if (start == end) {
        if (atEnd) return any;
        end = fread(chunk, 1, sizeof chunk, file);
        start = 0;
        if (end == 0) {
          atEnd = true;
          ended = false;
          return any;
        }
      }
      any = true;
      const char *newline = static_cast<const char *>(memchr(chunk + start, '\n', end - start));
      const size_t stop = newline ? size_t(newline - chunk) : end;
      const size_t room = LineLimit - line.size();
      cut |= stop - start > room;
      line.append(chunk + start, stop - start < room ? stop - start : room);
      start = stop;
      if (newline) {
        start++;
        ended = true;
        return true;
      }
    }
  }
};

LineSource source;

}  // namespace

bool ReadRecordFile(FILE *file, const RecordReadingHooks &hooks) {
  reader.hooks = hooks;
  reader.gameOpen = false;
  reader.gamesBegun = 0;
  source.file = file;
  source.start = source.end = 0;
  source.atEnd = false;
  ReadState state = OutsideGames;
  // Each line is read when the next has begun: only then is it known whether it is the last.
  std::string line, next;
  bool lineEnded = false, nextEnded = false, lineCut = false, nextCut = false;
  bool have = source.Next(line, lineEnded, lineCut);
  int lineNumber = 0;
  while (have) {
    const bool more = source.Next(next, nextEnded, nextCut);
    // A CR goes with the line end; at the very end without one, it is part of the line.
    if (lineEnded && !line.empty() && line.back() == '\r') line.pop_back();
    lineNumber++;
    if (lineCut || !ReadLine(state, line, lineNumber, !more)) RefuseLine(state, line, lineNumber, !lineCut);
    line.swap(next);
    lineEnded = nextEnded;
    lineCut = nextCut;
    have = more;
  }
  if (ferror(file)) return false;
  FinishGame();
  return true;
}
