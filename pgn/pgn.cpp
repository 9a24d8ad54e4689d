// The record's games as PGN, for chess databases and analysis boards: the converter of
// vgachess-pgn (pgn/main) and of the browser page's download.
//
// The record says which piece went from where to where (and, written with --draws, how
// each game ended). Every game is replayed from the start position with the engine's own
// generator, so each move is checked for legality and its SAN (disambiguation, check and
// mate) comes from the real position.
// The record never says what a pawn promoted to: the first later move from the promotion
// square names the piece; without one it is a queen, unless only another piece lets the
// later moves be legal.
//
// The record is only read, as it comes: one game is held at a time, whatever the record's
// size. A game is written once all of it has been read and replayed, so a fault leaves
// nothing of the faulty game; it is reported, and the conversion goes on with the next
// game's header, so that a damaged game (two programs that wrote into one record at once,
// an edit by hand) costs only itself.
#include <sys/resource.h>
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
#include "game/record.h"
#include "pgn/pgn.h"

namespace {

constexpr int DateTag = 2, ResultTag = 4;  // in RecordTagNames

// What a pawn reaching the last rank became, per recorded move.
struct Promotion {
  int8_t piece;  // colourless; a queen for the moves that promote nothing
  bool guessed;  // a promotion that no later move names
};

const char *recordName;             // the record's name, for the messages
FILE *pgnOut;                       // where the games go
std::vector<Promotion> promotions;  // of the game being converted, one per move
std::string pgnText;                // the text of the game being written, reused

// ---------------------------------------------------------------- failures

// Reports a game that is left out, at the line of its first fault.
void SkipGame(int line, int gameNumber, const char *what, const char *moveText) {
  fflush(pgnOut);
  gamesSkipped++;
  if (moveText)
    fprintf(stderr, "vgachess-pgn: %s:%d: game %d: %s \"%s\"\n", recordName, line, gameNumber, what, moveText);
  else
    fprintf(stderr, "vgachess-pgn: %s:%d: game %d: %s\n", recordName, line, gameNumber, what);
}

// ---------------------------------------------------------------- promotions

// A K or a pawn there does not fit; the replay says so.
int PieceOfLetter(char letter) {
  const int type = PieceTypeOfLetter(letter);
  return IsPromotionPiece(type) ? type : Queen;
}

// A recorded pawn move to the far rank: White's moves are the even entries.
bool ReachesLastRank(const std::vector<RecordedMove> &moves, size_t i) {
  return moves[i].letter == ' ' && moves[i].toRank == (i % 2 == 0 ? 8 : 1);
}

// The first later move from the promotion square names the piece; a move onto the
// square first means it was taken without having moved.
void FindPromotionPieces(const std::vector<RecordedMove> &moves) {
  promotions.resize(moves.size());
  for (size_t i = 0; i < moves.size(); i++) {
    promotions[i] = {Queen, ReachesLastRank(moves, i)};
    if (!promotions[i].guessed) continue;
    for (size_t j = i + 1; j < moves.size(); j++) {
      const RecordedMove &later = moves[j];
      if (later.fromFile == moves[i].toFile && later.fromRank == moves[i].toRank) {
        promotions[i] = {int8_t(PieceOfLetter(later.letter)), false};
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
void AppendSan(std::string &san, const RecordedMove &m, int promotion, PieceCode piece, bool capture) {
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
    san += PieceLetters[promotion];
  }
}

}  // namespace

void GenerateForSideToMove() {
  LocateKings();
  GenerateMoves(sideToMove, 1);
}

void NameAndPlay(const PlayedMove &move, std::string &san) {
  const RecordedMove m = {0, ' ', move.fromFile, move.fromRank, move.toFile, move.toRank, '-'};
  const PieceCode piece = board(m.fromFile, m.fromRank);
  const bool capture = board(m.toFile, m.toRank) != 0 || (PieceType(piece) == Pawn && m.fromFile != m.toFile);
  AppendSan(san, m, move.promotion, piece, capture);
  ApplyGameMove(m.fromFile, m.fromRank, m.toFile, m.toRank, move.promotion);
  GenerateForSideToMove();
  if (InCheck(sideToMove)) san += MoveCount[1] == MateStatus ? '#' : '+';
}

namespace {

// ---------------------------------------------------------------- replay

ReplayedGame replay;
GameWriter gameWriter;  // what the conversion does with each game that reads

// Whether the record's piece letter and separator fit the position on the board.
bool FitsRecord(const RecordedMove &m, bool &capture) {
  const PieceCode piece = board(m.fromFile, m.fromRank);
  const bool enPassant = PieceType(piece) == Pawn && m.fromFile != m.toFile && board(m.toFile, m.toRank) == 0;
  capture = board(m.toFile, m.toRank) != 0 || enPassant;
  return RecordPieceLetter(PieceType(piece)) == m.letter && m.separator == (capture ? 'x' : '-');
}

// Plays the game's moves from the start position; stops at the first one that is not a
// legal move described as the record describes it.
void ReplayGame(const std::vector<RecordedMove> &moves) {
  StartNewGame();
  replay.san.resize(moves.size());
  replay.moves.resize(moves.size());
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
    replay.moves[i] = {m.fromFile, m.fromRank, m.toFile, m.toRank, promotions[i].piece};
    replay.san[i].clear();
    NameAndPlay(replay.moves[i], replay.san[i]);
  }
  replay.result = MoveCount[1] == MateStatus        ? (sideToMove == White ? "0-1" : "1-0")
                  : MoveCount[1] == StalemateStatus ? "1/2-1/2"
                                                    : "*";
}

// ---------------------------------------------------------------- writing PGN

void AppendTag(std::string &text, const char *name, const std::string &value) {
  text += '[';
  text += name;
  text += " \"";
  text += value;
  text += "\"]\n";
}

// The moves with White's move numbers.
void WritePlainGame(const RecordedGame &game, const ReplayedGame &replayed) {
  pgnText.clear();
  AppendTagRoster(pgnText, game, replayed.result);
  pgnText += '\n';
  std::string line, unit;
  for (size_t i = 0; i < replayed.san.size(); i++) {
    unit.clear();
    if (i % 2 == 0) {
      unit += std::to_string(i / 2 + 1);
      unit += ". ";
    }
    unit += replayed.san[i];
    AppendWrapped(pgnText, line, unit);
  }
  EndMovetext(pgnText, line, game, replayed);
  WriteGameText(pgnText);
}

// Tries the other pieces for the latest guessed promotion before the faulty move; true,
// with that piece kept, when one of them carries the replay past the fault.
bool GetPastFault(const std::vector<RecordedMove> &moves) {
  const int fault = replay.faultyMove;
  for (int i = fault - 1; i >= 0; i--) {
    Promotion &p = promotions[i];
    if (!p.guessed) continue;
    for (int8_t piece : {Knight, Rook, Bishop}) {
      p.piece = piece;
      ReplayGame(moves);
      if (replay.faultyMove < 0 || replay.faultyMove > fault) {
        p.guessed = false;
        return true;
      }
    }
    p.piece = Queen;
  }
  return false;
}

// A promoted piece taken or left standing is a queen, unless that makes a later move
// illegal (a piece leaving a line a queen would pin): then another piece is tried.
void ReplayWithPromotions(const std::vector<RecordedMove> &moves) {
  FindPromotionPieces(moves);
  ReplayGame(moves);
  while (replay.faultyMove >= 0) {
    if (!GetPastFault(moves)) {
      ReplayGame(moves);  // with the pieces kept, for the fault that remains
      return;
    }
  }
}

// Skips `game` at its first move that does not fit, if there is one; true when it did.
bool SkipAtFaultyMove(const RecordedGame &game) {
  if (replay.faultyMove < 0) return false;
  char text[12];
  const RecordedMove &m = game.moves[replay.faultyMove];
  RecordedMoveName(m, text);
  SkipGame(m.line, game.number, "the move is not legal in the game's position:", text);
  return true;
}

// Replays a game read and writes it, or skips it at its first move that does not fit.
void ConvertGame(const RecordedGame &game) {
  ReplayWithPromotions(game.moves);
  if (SkipAtFaultyMove(game)) return;
  // A record that says how the game ended gives the result (a draw, a fallen flag, which
  // the moves alone do not show); its words go in a comment before the result.
  if (!game.endResult.empty()) replay.result = game.endResult.c_str();
  gameWriter(game, replay);
}

// A line that does not belong where it stands costs the game it ends. A move of that game
// before it that does not fit comes first in the record, so that fault is the one named.
void SkipAtRefusedLine(int line, int gameNumber, const RecordedGame *openGame) {
  if (openGame) {
    ReplayWithPromotions(openGame->moves);
    if (SkipAtFaultyMove(*openGame)) return;
  }
  SkipGame(line, gameNumber, "not a header, move or end-of-run line", nullptr);
}

// Every game as it is read; false, with errno set, when the record is missing or cannot
// be read.
bool ConvertRecord(const char *name) {
  FILE *file = fopen(name, "rb");
  if (file == nullptr) return false;
  const bool read = ReadRecordFile(file, {ConvertGame, SkipAtRefusedLine});
  const int error = errno;
  fclose(file);
  errno = error;
  return read;
}

}  // namespace

int gamesSkipped;

void AppendWrapped(std::string &text, std::string &line, const std::string &unit) {
  if (!line.empty() && line.size() + 1 + unit.size() > PgnLineLimit) {
    text += line;
    text += '\n';
    line.clear();
  }
  if (!line.empty()) line += ' ';
  line += unit;
}

void EndMovetext(std::string &text, std::string &line, const RecordedGame &game, const ReplayedGame &replayed) {
  if (!game.endText.empty()) AppendWrapped(text, line, "{" + game.endText + "}");
  AppendWrapped(text, line, replayed.result);
  text += line;
  text += "\n\n";
}

void AppendTagRoster(std::string &text, const RecordedGame &game, const char *result) {
  static const int exportOrder[7] = {0, 1, DateTag, 3, 5, 6, ResultTag};
  for (int tag : exportOrder) {
    const std::string &value = tag == DateTag           ? std::string("????.??.??")
                               : tag == ResultTag       ? std::string(result)
                               : game.tags[tag].empty() ? std::string("?")
                                                        : game.tags[tag];
    AppendTag(text, RecordTagNames[tag], value);
  }
}

void WriteGameText(const std::string &text) { fwrite(text.data(), 1, text.size(), pgnOut); }

int ConvertFile(const char *name, FILE *out) { return ConvertFileWith(name, out, WritePlainGame); }

int ConvertFileWith(const char *name, FILE *out, GameWriter writer) {
  recordName = name;
  pgnOut = out;
  gameWriter = writer;
  gamesSkipped = 0;
  if (!ConvertRecord(name)) {
    fprintf(stderr, "vgachess-pgn: %s: %s\n", name, strerror(errno));
    return 1;
  }
  if (gamesSkipped > 0) return 1;
  if (fflush(out) != 0 || ferror(out)) {
    fprintf(stderr, "vgachess-pgn: writing the games: %s\n", strerror(errno));
    return 1;
  }
  return 0;
}

// ---------------------------------------------------------------- bench
namespace {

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
  StartNewGame();
  const int plies = int(NextRandom() % 201);
  int played = 0;
  for (; played < plies; played++) {
    GenerateForSideToMove();
    if (MoveCount[1] <= 0) break;
    const MoveEntry m = MoveTable[1][1 + NextRandom() % uint32_t(MoveCount[1])];
    const AppliedMove applied = ApplyGameMove(m.fromFile, m.fromRank, m.toFile, m.toRank, Queen);
    char text[20];
    WriteAppliedMove(applied, m.fromFile, m.fromRank, m.toFile, m.toRank, text);
  }
  return played;
}

}  // namespace

// The record is written with the game's own writer in a scratch folder, then converted
// to /dev/null; only the conversion is timed. The peak of the memory resident shows that
// the conversion holds one game at a time: it stays flat in the record's size.
int RunBench(int games) {
  char folder[] = "/tmp/vgachess-pgn-bench-XXXXXX";
  char previous[4096];
  if (getcwd(previous, sizeof previous) == nullptr || mkdtemp(folder) == nullptr || chdir(folder) != 0) {
    fprintf(stderr, "vgachess-pgn: no scratch folder for the bench: %s\n", strerror(errno));
    return 1;
  }
  OpenRecord(DefaultRecordPath);
  long plies = 0;
  for (int g = 0; g < games; g++) plies += WriteRandomGame();
  WriteRecordTrailer();
  CloseRecord();
  struct stat info = {};
  stat(DefaultRecordPath, &info);
  FILE *sink = fopen("/dev/null", "wb");
  const auto started = std::chrono::steady_clock::now();
  const int code = sink ? ConvertFile(DefaultRecordPath, sink) : 1;
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  if (sink) fclose(sink);
  unlink(DefaultRecordPath);
  if (chdir(previous) != 0 || rmdir(folder) != 0) fprintf(stderr, "vgachess-pgn: %s left behind\n", folder);
  if (code != 0) return code;
  rusage usage = {};
  getrusage(RUSAGE_SELF, &usage);
  printf("games %d  plies %ld  record %ld KB  ms %.0f  ms per 1000 games %.1f  plies/s %.0f  peak resident KB %ld\n",
         games, plies, long(info.st_size / 1024), seconds * 1000, seconds * 1000 * 1000 / games, plies / seconds,
         long(usage.ru_maxrss));
  return 0;
}
