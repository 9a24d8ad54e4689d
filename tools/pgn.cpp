// vgachess-pgn: the games of a record file as PGN, for chess databases and analysis boards.
//
//   vgachess-pgn [RECORD] > games.pgn    RECORD defaults to weplayed.txt in the current folder
//   vgachess-pgn --bench [GAMES]         converts a record of GAMES random games (10000) and
//                                        prints the time per thousand games
//
// The record only says which piece went from where to where. Every game is replayed from
// the start position with the engine's own generator, so each move is checked for
// legality and its SAN (disambiguation, check and mate) comes from the real position.
// The record never says what a pawn promoted to: the first later move from the promotion
// square names the piece; without one it is a queen, unless only another piece lets the
// later moves be legal.
//
// The record is only read. A game is written once all of it has been read and replayed,
// so a fault leaves every earlier game complete and nothing of the faulty one.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "game/game.h"
#include "platform/headless/headless.h"
#include "play/play.h"

namespace {

// ---------------------------------------------------------------- the record as read

const char *const TagNames[7] = {"Event", "Site", "Date", "Round", "Result", "White", "Black"};
constexpr int DateTag = 2, ResultTag = 4;
// The piece letter of each piece type (index 1..6), a blank for a pawn.
const char PieceLetters[] = " KQRBN ";

struct RecordedMove {
  int line;     // line of the record it stands on
  char letter;  // K Q R B N, or a blank for a pawn
  int8_t fromFile, fromRank, toFile, toRank;
  char separator;    // '-' or 'x'
  int8_t promotion;  // what a pawn reaching the last rank becomes (colourless)
  bool guessed;      // a promotion that no later move names
};

struct RecordedGame {
  int number;  // headers counted from the start of the record
  bool open;   // its header has begun and it has not been written yet
  int tagsRead;
  std::string tags[7];
  std::vector<RecordedMove> moves;
};

// Where the reading stands: the lines that may come next.
enum ReadState { OutsideGames, FirstBlank, SecondBlank, InTags, HeaderEnd, InMoves };

const char *recordName;  // the record's name, for the messages
FILE *pgnOut;            // where the games go
RecordedGame game;       // the game being read
int gamesBegun;          // headers met so far
std::string pgnText;     // the text of the game being written, reused

// ---------------------------------------------------------------- failures

[[noreturn]] void Stop(int line, int gameNumber, const char *what, const char *moveText) {
  fflush(pgnOut);
  if (moveText)
    fprintf(stderr, "vgachess-pgn: %s:%d: game %d: %s \"%s\"\n", recordName, line, gameNumber, what, moveText);
  else
    fprintf(stderr, "vgachess-pgn: %s:%d: game %d: %s\n", recordName, line, gameNumber, what);
  exit(1);
}

void MoveTextOf(const RecordedMove &m, char *out) {
  char *p = out;
  if (m.letter != ' ') *p++ = m.letter;
  *p++ = char('a' + m.fromFile - 1);
  *p++ = char('0' + m.fromRank);
  *p++ = m.separator;
  *p++ = char('a' + m.toFile - 1);
  *p++ = char('0' + m.toRank);
  *p = '\0';
}

// ---------------------------------------------------------------- promotions

int PieceOfLetter(char letter) {
  switch (letter) {
    case 'R':
      return Rook;
    case 'B':
      return Bishop;
    case 'N':
      return Knight;
    default:
      return Queen;  // a K or a pawn there does not fit; the replay says so
  }
}

// A recorded pawn move to the far rank: White's moves are the even entries.
bool ReachesLastRank(const std::vector<RecordedMove> &moves, size_t i) {
  return moves[i].letter == ' ' && moves[i].toRank == (i % 2 == 0 ? 8 : 1);
}

// The first later move from the promotion square names the piece; a move onto the
// square first means it was taken without having moved.
void FindPromotionPieces(std::vector<RecordedMove> &moves) {
  for (size_t i = 0; i < moves.size(); i++) {
    moves[i].promotion = Queen;
    moves[i].guessed = ReachesLastRank(moves, i);
    if (!moves[i].guessed) continue;
    for (size_t j = i + 1; j < moves.size(); j++) {
      const RecordedMove &later = moves[j];
      if (later.fromFile == moves[i].toFile && later.fromRank == moves[i].toRank) {
        moves[i].promotion = int8_t(PieceOfLetter(later.letter));
        moves[i].guessed = false;
        break;
      }
      if (later.toFile == moves[i].toFile && later.toRank == moves[i].toRank) break;
    }
  }
}

// ---------------------------------------------------------------- SAN

const MoveEntry *FindLegalMove(const RecordedMove &m) {
  const int k = FindInMoveTable(1, m.fromFile, m.fromRank, m.toFile, m.toRank);
  return k ? &MoveTable[1][k] : nullptr;
}

// File, rank or both of the from-square when another piece of the same kind can go to
// the same square (the moves of ply 1 are those of the position before the move).
void AppendDisambiguation(std::string &san, const RecordedMove &m, PieceCode piece) {
  bool rival = false, rivalOnFile = false, rivalOnRank = false;
  for (int k = 1; k <= MoveCount[1]; k++) {
    const MoveEntry &e = MoveTable[1][k];
    const bool sameFrom = e.fromFile == m.fromFile && e.fromRank == m.fromRank;
    if (e.toFile != m.toFile || e.toRank != m.toRank || sameFrom) continue;
    if (board(e.fromFile, e.fromRank) != piece) continue;
    rival = true;
    rivalOnFile |= e.fromFile == m.fromFile;
    rivalOnRank |= e.fromRank == m.fromRank;
  }
  if (!rival) return;
  if (!rivalOnFile) {
    san += char('a' + m.fromFile - 1);
  } else if (!rivalOnRank) {
    san += char('0' + m.fromRank);
  } else {
    san += char('a' + m.fromFile - 1);
    san += char('0' + m.fromRank);
  }
}

// The SAN of a legal move in the position before it, without its check mark.
void AppendSan(std::string &san, const RecordedMove &m, PieceCode piece, bool capture) {
  const int type = PieceType(piece);
  const int castling = type == King ? CastlingDirection(m.fromFile, m.toFile) : 0;
  if (castling != 0) {
    san += castling > 0 ? "O-O" : "O-O-O";
    return;
  }
  if (type == Pawn) {
    if (capture) san += char('a' + m.fromFile - 1);
  } else {
    san += PieceLetters[type];
    AppendDisambiguation(san, m, piece);
  }
  if (capture) san += 'x';
  san += char('a' + m.toFile - 1);
  san += char('0' + m.toRank);
  if (type == Pawn && (m.toRank == 8 || m.toRank == 1)) {
    san += '=';
    san += PieceLetters[m.promotion];
  }
}

// ---------------------------------------------------------------- replay

struct Replay {
  std::vector<std::string> san;  // one per move, check marks included
  const char *result;            // "1-0", "0-1", "1/2-1/2" or "*"
  int faultyMove;                // index of the first move that does not fit, -1 when none
};

Replay replay;

void GenerateForSideToMove() {
  LocateKings();
  GenerateMoves(sideToMove, 1);
}

// Whether the record's piece letter and separator fit the position on the board.
bool FitsRecord(const RecordedMove &m, bool &capture) {
  const PieceCode piece = board(m.fromFile, m.fromRank);
  const bool enPassant = PieceType(piece) == Pawn && m.fromFile != m.toFile && board(m.toFile, m.toRank) == 0;
  capture = board(m.toFile, m.toRank) != 0 || enPassant;
  return PieceLetters[PieceType(piece)] == m.letter && m.separator == (capture ? 'x' : '-');
}

// Plays the game's moves from the start position; stops at the first one that is not a
// legal move described as the record describes it.
void ReplayGame(const std::vector<RecordedMove> &moves) {
  SetStartPosition();
  moveNumber = 0;
  MoveHistory[0] = '\0';
  replay.san.resize(moves.size());
  replay.faultyMove = -1;
  GenerateForSideToMove();
  for (size_t i = 0; i < moves.size(); i++) {
    const RecordedMove &m = moves[i];
    bool capture = false;
    if (FindLegalMove(m) == nullptr || !FitsRecord(m, capture)) {
      replay.faultyMove = int(i);
      replay.result = "*";
      return;
    }
    std::string &san = replay.san[i];
    san.clear();
    AppendSan(san, m, board(m.fromFile, m.fromRank), capture);
    ApplyGameMove(m.fromFile, m.fromRank, m.toFile, m.toRank, m.promotion);
    GenerateForSideToMove();
    if (InCheck(sideToMove)) san += MoveCount[1] == MateStatus ? '#' : '+';
  }
  replay.result = MoveCount[1] == MateStatus        ? (sideToMove == White ? "0-1" : "1-0")
                  : MoveCount[1] == StalemateStatus ? "1/2-1/2"
                                                    : "*";
}

// ---------------------------------------------------------------- writing PGN

constexpr size_t LineLimit = 79;  // export format: lines shorter than 80 columns

void AppendWrapped(std::string &line, const std::string &unit) {
  if (!line.empty() && line.size() + 1 + unit.size() > LineLimit) {
    pgnText += line;
    pgnText += '\n';
    line.clear();
  }
  if (!line.empty()) line += ' ';
  line += unit;
}

void AppendTag(const char *name, const std::string &value) {
  pgnText += '[';
  pgnText += name;
  pgnText += " \"";
  pgnText += value;
  pgnText += "\"]\n";
}

// The seven-tag roster in its export order, the moves with White's move numbers, the result.
void WriteGame(const RecordedGame &g) {
  pgnText.clear();
  static const int exportOrder[7] = {0, 1, DateTag, 3, 5, 6, ResultTag};
  for (int tag : exportOrder) {
    const std::string &value = tag == DateTag        ? std::string("????.??.??")
                               : tag == ResultTag    ? std::string(replay.result)
                               : g.tags[tag].empty() ? std::string("?")
                                                     : g.tags[tag];
    AppendTag(TagNames[tag], value);
  }
  pgnText += '\n';
  std::string line, unit;
  for (size_t i = 0; i < replay.san.size(); i++) {
    unit.clear();
    if (i % 2 == 0) {
      unit += std::to_string(i / 2 + 1);
      unit += ". ";
    }
    unit += replay.san[i];
    AppendWrapped(line, unit);
  }
  AppendWrapped(line, replay.result);
  pgnText += line;
  pgnText += "\n\n";
  fwrite(pgnText.data(), 1, pgnText.size(), pgnOut);
}

// Tries the other pieces for the latest guessed promotion before the faulty move; true,
// with that piece kept, when one of them carries the replay past the fault.
bool GetPastFault(std::vector<RecordedMove> &moves) {
  const int fault = replay.faultyMove;
  for (int i = fault - 1; i >= 0; i--) {
    RecordedMove &m = moves[i];
    if (!m.guessed) continue;
    for (int8_t piece : {Knight, Rook, Bishop}) {
      m.promotion = piece;
      ReplayGame(moves);
      if (replay.faultyMove < 0 || replay.faultyMove > fault) {
        m.guessed = false;
        return true;
      }
    }
    m.promotion = Queen;
  }
  return false;
}

// A promoted piece taken or left standing is a queen, unless that makes a later move
// illegal (a piece leaving a line a queen would pin): then another piece is tried.
void ReplayWithPromotions(std::vector<RecordedMove> &moves) {
  FindPromotionPieces(moves);
  ReplayGame(moves);
  while (replay.faultyMove >= 0) {
    if (!GetPastFault(moves)) {
      ReplayGame(moves);  // with the pieces kept, for the fault that remains
      return;
    }
  }
}

// Replays the game read and writes it, or stops at its first move that does not fit.
void FinishGame() {
  ReplayWithPromotions(game.moves);
  if (replay.faultyMove >= 0) {
    char text[12];
    const RecordedMove &m = game.moves[replay.faultyMove];
    MoveTextOf(m, text);
    Stop(m.line, game.number, "the move is not legal in the game's position:", text);
  }
  WriteGame(game);
  game.open = false;
}

// A line that does not belong where it stands. A move of the open game before it that
// does not fit comes first in the record, so that fault is the one named.
[[noreturn]] void StopAtLine(int line) {
  if (game.open) {
    ReplayWithPromotions(game.moves);
    if (replay.faultyMove >= 0) FinishGame();
  }
  Stop(line, game.open ? game.number : gamesBegun + 1, "not a header, move or end-of-run line", nullptr);
}

// ---------------------------------------------------------------- reading lines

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

// The last seven characters of a move's text: blank, piece letter, from-square,
// separator, to-square.
bool ReadMoveBody(const char *p, int line, RecordedMove &m) {
  if (p[0] != ' ' || p[1] == '\0' || strchr(PieceLetters, p[1]) == nullptr || !IsFile(p[2]) || !IsRank(p[3]) ||
      (p[4] != '-' && p[4] != 'x') || !IsFile(p[5]) || !IsRank(p[6]))
    return false;
  m = {line,  p[1], int8_t(p[2] - 'a' + 1), int8_t(p[3] - '0'), int8_t(p[5] - 'a' + 1), int8_t(p[6] - '0'), p[4],
       Queen, false};
  return true;
}

enum MoveLineShape { NoMoveLine, FullMove, WhiteThenBlank, WhiteAlone };

// A move line of the open game: White's text with the next move number, then Black's
// text, a single blank (a header or the run's end follows on the same line) or nothing
// (the record's last line, cut after White's move).
MoveLineShape ReadMoveLine(const std::string &line, int lineNumber, RecordedMove &white, RecordedMove &black) {
  // The game's move counter stops at its largest value; so does the recorded number.
  const size_t fullMoves = game.moves.size() / 2 + 1;
  const int number = fullMoves < INT16_MAX ? int(fullMoves) : INT16_MAX;
  char prefix[16];
  const size_t n = size_t(snprintf(prefix, sizeof prefix, "%3d.", number));
  if (line.size() < n + 7 || line.compare(0, n, prefix) != 0 || !ReadMoveBody(line.c_str() + n, lineNumber, white))
    return NoMoveLine;
  const char *rest = line.c_str() + n + 7;
  if (rest[0] == '\0') return WhiteAlone;
  if (strcmp(rest, " ") == 0) return WhiteThenBlank;
  if (strlen(rest) == 11 && strncmp(rest, "    ", 4) == 0 && ReadMoveBody(rest + 4, lineNumber, black)) return FullMove;
  return NoMoveLine;
}

void BeginGame(const std::string &eventValue) {
  game.number = ++gamesBegun;
  game.open = true;
  game.moves.clear();
  for (std::string &tag : game.tags) tag.clear();
  game.tags[0] = eventValue;
  game.tagsRead = 1;
}

// Takes one line (without its line end); returns the state for the next one.
ReadState ReadLine(ReadState state, const std::string &line, int lineNumber, bool lastLine) {
  const bool blank = line == " ";
  std::string value;
  switch (state) {
    case OutsideGames:
      if (blank) return FirstBlank;
      break;
    case FirstBlank:
      if (blank) return SecondBlank;
      break;
    case SecondBlank:
      if (ReadTag(line, TagNames[0], value)) {
        if (game.open) FinishGame();
        BeginGame(value);
        return InTags;
      }
      if (line == "End of games") {
        if (game.open) FinishGame();
        return OutsideGames;
      }
      break;
    case InTags:
      if (ReadTag(line, TagNames[game.tagsRead], value)) {
        game.tags[game.tagsRead++] = value;
        return game.tagsRead == 7 ? HeaderEnd : InTags;
      }
      break;
    case HeaderEnd:
      if (blank) return InMoves;
      break;
    case InMoves: {
      if (blank) return FirstBlank;
      RecordedMove white, black;
      switch (ReadMoveLine(line, lineNumber, white, black)) {
        case FullMove:
          game.moves.push_back(white);
          game.moves.push_back(black);
          return InMoves;
        case WhiteThenBlank:
          game.moves.push_back(white);
          return FirstBlank;
        case WhiteAlone:
          if (!lastLine) break;
          game.moves.push_back(white);
          return InMoves;
        case NoMoveLine:
          break;
      }
      break;
    }
  }
  StopAtLine(lineNumber);
}

// Reads the whole record; false, with errno set, when it is missing or cannot be read.
bool LoadRecord(const char *name, std::string &text) {
  FILE *file = fopen(name, "rb");
  if (file == nullptr) return false;
  char buffer[65536];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, n);
  const bool failed = ferror(file) != 0;
  const int error = errno;
  fclose(file);
  errno = error;
  return !failed;
}

// Lines end with CR LF (a LF alone is taken too); the last one may have lost its end.
void ConvertRecord(const std::string &text) {
  ReadState state = OutsideGames;
  game.open = false;
  gamesBegun = 0;
  std::string line;
  int lineNumber = 0;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    const bool lastLine = end == std::string::npos || end + 1 == text.size();
    if (end == std::string::npos) end = text.size();
    line.assign(text, start, end - start);
    if (!line.empty() && line.back() == '\r' && end < text.size()) line.pop_back();
    state = ReadLine(state, line, ++lineNumber, lastLine);
    start = end + 1;
  }
  // A run cut short leaves its last game without the lines that would close it.
  if (game.open) FinishGame();
}

int ConvertFile(const char *name, FILE *out) {
  recordName = name;
  pgnOut = out;
  std::string text;
  if (!LoadRecord(name, text)) {
    fprintf(stderr, "vgachess-pgn: %s: %s\n", name, strerror(errno));
    return 1;
  }
  ConvertRecord(text);
  if (fflush(out) != 0 || ferror(out)) {
    fprintf(stderr, "vgachess-pgn: writing the games: %s\n", strerror(errno));
    return 1;
  }
  return 0;
}

// ---------------------------------------------------------------- bench

uint32_t benchSeed = 20261224;
uint32_t NextRandom() {  // xorshift: the same record on every machine
  benchSeed ^= benchSeed << 13;
  benchSeed ^= benchSeed >> 17;
  benchSeed ^= benchSeed << 5;
  return benchSeed;
}

// One random game of up to 200 plies, written as the game writes it; it may end after
// either side's move. Promotions are to a queen, as the computer's are.
int WriteRandomGame() {
  WriteGameHeader();
  SetStartPosition();
  moveNumber = 0;
  MoveHistory[0] = '\0';
  const int plies = int(NextRandom() % 201);
  int played = 0;
  for (; played < plies; played++) {
    GenerateForSideToMove();
    if (MoveCount[1] <= 0) break;
    const MoveEntry m = MoveTable[1][1 + NextRandom() % uint32_t(MoveCount[1])];
    const AppliedMove applied = ApplyGameMove(m.fromFile, m.fromRank, m.toFile, m.toRank, Queen);
    char text[20];
    MakeMoveText(applied.moving, moveNumber, m.fromFile, m.fromRank, m.toFile, m.toRank, applied.separator, text);
    WriteMoveRecord(text, applied.moving);
  }
  return played;
}

// The record is written with the game's own writer in a scratch folder, then converted
// to /dev/null; only the conversion is timed.
int RunBench(int games) {
  char folder[] = "/tmp/vgachess-pgn-bench-XXXXXX";
  char previous[4096];
  if (getcwd(previous, sizeof previous) == nullptr || mkdtemp(folder) == nullptr || chdir(folder) != 0) {
    fprintf(stderr, "vgachess-pgn: no scratch folder for the bench: %s\n", strerror(errno));
    return 1;
  }
  OpenRecord();
  long plies = 0;
  for (int g = 0; g < games; g++) plies += WriteRandomGame();
  WriteRecordTrailer();
  CloseRecord();
  struct stat info = {};
  stat(RecordFileName, &info);
  FILE *sink = fopen("/dev/null", "wb");
  const auto started = std::chrono::steady_clock::now();
  const int code = sink ? ConvertFile(RecordFileName, sink) : 1;
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  if (sink) fclose(sink);
  unlink(RecordFileName);
  if (chdir(previous) != 0 || rmdir(folder) != 0) fprintf(stderr, "vgachess-pgn: %s left behind\n", folder);
  if (code != 0) return code;
  printf("games %d  plies %ld  record %ld KB  ms %.0f  ms per 1000 games %.1f  plies/s %.0f\n", games, plies,
         long(info.st_size / 1024), seconds * 1000, seconds * 1000 * 1000 / games, plies / seconds);
  return 0;
}

}  // namespace

int main(int argc, char **argv) {
  HeadlessReset();  // no keys, a still clock: the generator's node ticks stop nothing
  if (argc >= 2 && strcmp(argv[1], "--bench") == 0) {
    const int games = argc > 2 ? atoi(argv[2]) : 10000;
    if (games < 1 || argc > 3) {
      fprintf(stderr, "usage: vgachess-pgn --bench [GAMES]\n");
      return 2;
    }
    return RunBench(games);
  }
  if (argc > 2) {
    fprintf(stderr, "usage: vgachess-pgn [RECORD] > games.pgn\n");
    return 2;
  }
  return ConvertFile(argc == 2 ? argv[1] : RecordFileName, stdout);
}
