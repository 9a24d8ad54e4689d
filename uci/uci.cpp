// vgachess-uci: the game's engine and opening book behind the Universal Chess Interface.
//
// The position is the game's own: moves are applied as the game applies them, so the
// search sees the same castling flags, en-passant file, recent movers and move history
// as it would in a game. The program has one thread; during a search, standard input is
// read by the engine's stop poll (platform_stdin.cpp, input.cpp).
#include <signal.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/engine.h"
#include "game/game.h"
#include "uci/uci.h"

bool Pondering;

namespace {

constexpr int32_t UnlimitedBudget = 2000000000;  // hundredths: no time limit in practice
constexpr int64_t TimeMarginMs = 30;             // kept back on every move for the GUI's own delays

bool ownBook = true;
bool limitStrength = false;     // UCI_LimitStrength: the level nearest to uciElo plays
int uciElo = 0;                 // UCI_Elo, within WeakestElo() .. StrongestElo(); set in main
bool fromStartPosition = true;  // the position was reached from the start, so MoveHistory describes it
bool ponderOption = false;      // Ponder: the GUI lets the engine think in the opponent's time
int multiPv = 1;                // MultiPV: the root lines reported and valued exactly per iteration
// Why the last `position` was refused, empty while there is a position: a refused one
// leaves none to search until the next `position` or `ucinewgame`.
char positionRefusal[160];

// The UCI_Elo spin runs from the weakest level's Elo (1000 at most) to the strongest's.
int WeakestElo() { return StrengthLevels[1].elo < 1000 ? StrengthLevels[1].elo : 1000; }
int StrongestElo() { return StrengthLevels[StrongestLevel].elo; }
void ApplyStrengthOptions() { StrengthLevel = int16_t(limitStrength ? LevelForElo(uciElo) : 0); }

char commandLine[MaxLineLength + 1];

// ---------------------------------------------------------------- words of a line

// Splits the line in place into blank-separated words.
struct Words {
  char *word[MaxLineLength / 2 + 1];
  int count;
};
Words words;

void SplitWords(char *line, Words &w) {
  w.count = 0;
  char *p = line;
  for (;;) {
    while (*p == ' ') p++;
    if (!*p) break;
    w.word[w.count++] = p;
    while (*p && *p != ' ') p++;
    if (*p) *p++ = 0;
  }
}

bool Same(const char *a, const char *b) { return strcmp(a, b) == 0; }

bool SameIgnoringCase(const char *a, const char *b) {
  for (; *a && *b; a++, b++) {
    char x = (*a >= 'A' && *a <= 'Z') ? char(*a - 'A' + 'a') : *a;
    char y = (*b >= 'A' && *b <= 'Z') ? char(*b - 'A' + 'a') : *b;
    if (x != y) return false;
  }
  return *a == *b;
}

// Numbers beyond this are taken as this: far more than any clock, depth or node count.
constexpr int64_t LargestNumber = 1000000000000000;

// A whole word as a number, with an optional minus sign; any count of digits, the value
// held at LargestNumber.
bool ParseNumber(const char *text, int64_t &value) {
  bool negative = *text == '-';
  if (negative) text++;
  int64_t n = 0;
  const char *digits = text;
  for (; *text; text++) {
    if (*text < '0' || *text > '9') return false;
    n = n * 10 + (*text - '0');
    if (n > LargestNumber) n = LargestNumber;
  }
  if (text == digits) return false;
  value = negative ? -n : n;
  return true;
}

int64_t Within(int64_t value, int64_t low, int64_t high) { return value < low ? low : value > high ? high : value; }

// Quotes at most 40 characters of an unexpected word in an info string.
void Complain(const char *what, const char *word) { Say("info string %s: %.40s", what, word); }

// ---------------------------------------------------------------- the game position

// The game state of GameSnapshot and what only the protocol keeps beside it.
struct PositionSnapshot {
  GameSnapshot game;
  bool fromStart;
};
PositionSnapshot positionBefore;  // the position a `position` command found, put back when it fails

void SavePosition(PositionSnapshot &s) {
  SaveGame(s.game);
  s.fromStart = fromStartPosition;
}

void RestorePosition(const PositionSnapshot &s) {
  RestoreGame(s.game);
  fromStartPosition = s.fromStart;
}

void NewGamePosition() {
  StartNewGame();
  fromStartPosition = true;
}

// The entry of the ply-1 table for these squares, or 0 when the move is not legal.
int FindLegalMove(int fromFile, int fromRank, int toFile, int toRank) {
  LocateKings();
  GenerateMoves(sideToMove, 1);
  return FindInMoveTable(1, fromFile, fromRank, toFile, toRank);
}

bool PromotionPieceFromLetter(char letter, int &piece) {
  const int type = PieceTypeOfLetter(letter);
  if (!IsPromotionPiece(type)) return false;
  piece = type;
  return true;
}

// The legal move that a text in coordinate notation names: its entry in the ply-1 table,
// with the piece a pawn becomes (a queen without a letter); 0, and why, when none is.
int FindMoveText(const char *text, int &piece, const char *&reason) {
  size_t length = strlen(text);
  MoveEntry squares;
  if ((length != 4 && length != 5) || !ParseCoordinateMove(text, squares)) {
    reason = "not a move in coordinate notation";
    return 0;
  }
  piece = Queen;
  if (length == 5 && !PromotionPieceFromLetter(text[4], piece)) {
    reason = "the promotion letter is not one of q, r, b, n";
    return 0;
  }
  const int entry = FindLegalMove(squares.fromFile, squares.fromRank, squares.toFile, squares.toRank);
  if (entry == 0) {
    reason = MoveCount[1] < 1 ? "the side to move has no legal move" : "illegal in this position";
    return 0;
  }
  if (length == 5 && MoveTable[1][entry].kind != Promotion) {
    reason = "a promotion letter on a move that does not promote";
    return 0;
  }
  return entry;
}

// Applies one move in coordinate notation if it is legal; otherwise says why.
bool ApplyMoveText(const char *text, const char *&reason) {
  int piece;
  const int entry = FindMoveText(text, piece, reason);
  if (entry == 0) return false;
  const MoveEntry move = MoveTable[1][entry];
  ApplyGameMove(move.fromFile, move.fromRank, move.toFile, move.toRank, piece);
  LocateKings();
  return true;
}

// ---------------------------------------------------------------- commands

void CommandUci() {
  Say("id name vgachess %s", VersionText);
  Say("id author the vgachess developers");
  Say("option name OwnBook type check default true");
  Say("option name RandomRange type spin default %d min 0 max 100", DefaultRandomRange);
  Say("option name UCI_LimitStrength type check default false");
  Say("option name UCI_Elo type spin default %d min %d max %d", StrongestElo(), WeakestElo(), StrongestElo());
  Say("option name Ponder type check default false");
  Say("option name MultiPV type spin default 1 min 1 max %d", MaxMoves);
  Say("uciok");
}

void SetCheckOption(const char *complaint, const char *value, bool &option) {
  if (SameIgnoringCase(value, "true"))
    option = true;
  else if (SameIgnoringCase(value, "false"))
    option = false;
  else
    Complain(complaint, value);
}

// A number outside the spin is held at its nearer end, and said so; anything else is refused.
void SetSpinOption(const char *name, const char *value, int low, int high, int &option) {
  int64_t n;
  if (!ParseNumber(value, n)) {
    Say("info string %s takes a number, not: %.40s", name, value);
    return;
  }
  const int64_t held = Within(n, low, high);
  if (held != n)
    Say("info string %s %lld is outside %d to %d; set to %lld", name, (long long)n, low, high, (long long)held);
  option = int(held);
}

void CommandSetOption(const Words &w) {
  // setoption name <name, maybe several words> [value <value>]
  char name[128] = "", value[128] = "";
  int i = 1;
  if (i < w.count && Same(w.word[i], "name")) i++;
  for (; i < w.count && !Same(w.word[i], "value"); i++) {
    if (name[0] && strlen(name) + 1 < sizeof name) strcat(name, " ");
    strncat(name, w.word[i], sizeof name - strlen(name) - 1);
  }
  if (i < w.count) i++;  // "value"
  if (i < w.count) snprintf(value, sizeof value, "%s", w.word[i]);
  if (SameIgnoringCase(name, "OwnBook")) {
    SetCheckOption("OwnBook takes true or false, not", value, ownBook);
  } else if (SameIgnoringCase(name, "UCI_LimitStrength")) {
    SetCheckOption("UCI_LimitStrength takes true or false, not", value, limitStrength);
    ApplyStrengthOptions();
  } else if (SameIgnoringCase(name, "UCI_Elo")) {
    SetSpinOption("UCI_Elo", value, WeakestElo(), StrongestElo(), uciElo);
    ApplyStrengthOptions();
  } else if (SameIgnoringCase(name, "Ponder")) {
    SetCheckOption("Ponder takes true or false, not", value, ponderOption);
  } else if (SameIgnoringCase(name, "MultiPV")) {
    SetSpinOption("MultiPV", value, 1, MaxMoves, multiPv);
  } else if (SameIgnoringCase(name, "RandomRange")) {
    int64_t n;
    if (ParseNumber(value, n) && n >= 0 && n <= 100)
      RandomRange = int16_t(n);
    else
      Complain("RandomRange takes 0 to 100, not", value);
  } else {
    Complain("no such option", name);
  }
}

void CommandNewGame() {
  NewGamePosition();
  positionRefusal[0] = 0;
  ShuffleBook();
}

// A `position` refused: the one before it is put back on the board, but there is no
// position to search until the next one is set, so that no GUI is answered for a
// position it did not ask for.
void RefusePosition(const PositionSnapshot &before, const char *format, ...) __attribute__((format(printf, 2, 3)));
void RefusePosition(const PositionSnapshot &before, const char *format, ...) {
  RestorePosition(before);
  va_list args;
  va_start(args, format);
  vsnprintf(positionRefusal, sizeof positionRefusal, format, args);
  va_end(args);
  Say("info string %s; no position to search until the next one is set", positionRefusal);
}

void CommandPosition(const Words &w) {
  PositionSnapshot &saved = positionBefore;
  SavePosition(saved);
  int i = 1;
  if (i < w.count && Same(w.word[i], "startpos")) {
    NewGamePosition();
    i++;
  } else if (i < w.count && Same(w.word[i], "fen")) {
    char fen[256] = "";
    for (i++; i < w.count && !Same(w.word[i], "moves"); i++) {
      if (strlen(fen) + strlen(w.word[i]) + 2 > sizeof fen) {
        RefusePosition(saved, "invalid FEN: too long");
        return;
      }
      if (fen[0]) strcat(fen, " ");
      strcat(fen, w.word[i]);
    }
    char reason[128];
    if (!LoadFen(fen, reason, sizeof reason)) {
      RefusePosition(saved, "invalid FEN: %s", reason);
      return;
    }
    fromStartPosition = false;
  } else {
    RefusePosition(saved, "position needs startpos or fen");
    return;
  }
  for (; i < w.count && !Same(w.word[i], "moves"); i++) Complain("ignored in position", w.word[i]);
  for (i++; i < w.count; i++) {
    const char *reason = "";
    if (!ApplyMoveText(w.word[i], reason)) {
      RefusePosition(saved, "move %.40s: %s", w.word[i], reason);
      return;
    }
  }
  positionRefusal[0] = 0;
}

void CommandDisplay() {
  if (positionRefusal[0]) {
    Say("info string no position to show: %s", positionRefusal);
    return;
  }
  LocateKings();
  Say(" +-----------------+");
  for (int rank = 8; rank >= 1; rank--) {
    char row[32];
    int n = 0;
    for (int file = 1; file <= 8; file++) {
      const PieceCode piece = board(file, rank);
      row[n++] = ' ';
      row[n++] = piece != 0 ? FenLetter(piece) : '.';
    }
    row[n] = 0;
    Say("%d|%s |", rank, row);
  }
  Say(" +-----------------+");
  Say("   a b c d e f g h");
  char fen[128];
  WriteFen(fen, sizeof fen);
  Say("Fen: %s", fen);
  Say("Side to move: %s", sideToMove ? "white" : "black");
}

// ---------------------------------------------------------------- perft

void ReportPerftMove(const char *move, uint64_t nodes) { Say("%s: %llu", move, (unsigned long long)nodes); }

void RunPerft(int64_t depth) {
  if (depth < 1 || depth > 20) {
    Say("info string perft depth must be 1 to 20");
    return;
  }
  if (positionRefusal[0]) {
    Say("info string no position to count: %s", positionRefusal);
    return;
  }
  LocateKings();
  StopRequested = false;
  InputMode = InputPerft;
  uint64_t total = PerftDivide(int(depth), ReportPerftMove);
  InputMode = InputIdle;
  Say("%s", "");
  // A stopped perft's total is that of the moves listed; the rest were not counted.
  Say("Nodes searched: %llu%s", (unsigned long long)total, PerftAbandoned ? " (incomplete)" : "");
}

// ---------------------------------------------------------------- searching

// A limit of -1 was not given; a given limit is 0 or more (a negative one counts as 0).
struct GoLimits {
  int64_t time[2] = {-1, -1};  // [side]: remaining milliseconds
  int64_t increment[2] = {0, 0};
  int64_t movesToGo = 0, moveTime = -1, depth = -1, nodes = -1;
  bool infinite = false;
  bool ponder = false;                // the clock counts only from `ponderhit`
  int16_t choiceCount = 0;            // searchmoves: the legal ones named, 0 for every move
  MoveEntry choices[MaxMoves + 1]{};  // [1..choiceCount]
};
GoLimits goLimits;  // those of the last `go`, which a `ponderhit` applies

// The longest search the engine's budget can hold, in milliseconds: a larger clock
// gets this, never an overflowed budget.
constexpr int64_t LongestSearchMs = int64_t(UnlimitedBudget) * 10;

// The soft limit (the engine's own time check) and the hard one (the poll's deadline)
// for a fixed time per move; a short one keeps at most half of it back.
void PlanMoveTime(int64_t moveTime, int64_t &softMs, int64_t &hardMs) {
  const int64_t margin = moveTime / 2 < TimeMarginMs ? moveTime / 2 : TimeMarginMs;
  softMs = moveTime - margin;
  hardMs = moveTime - margin / 2;
}

// The limits for the remaining time on the clock: the engine's own share of it. A share
// below the engine's own time check (one hundredth) leaves the stopping to the deadline,
// which then keeps to the share itself: a clock that runs low is spent a little at every
// move instead of a hundredth each time, which in sudden death ends in a loss on time.
void PlanClock(const GoLimits &limits, int own, int64_t remaining, int64_t &softMs, int64_t &hardMs) {
  const int64_t increment = limits.increment[own];
  const int64_t divisor = limits.movesToGo > 0 && limits.movesToGo < 29 ? limits.movesToGo + 1 : 30;
  const int64_t share = remaining / divisor + increment;
  softMs = share - TimeMarginMs;
  if (softMs > remaining / 2) softMs = remaining / 2;
  hardMs = softMs * 3 > softMs + 50 ? softMs * 3 : softMs + 50;
  if (hardMs > remaining * 3 / 5) hardMs = remaining * 3 / 5;
  if (softMs < 10 && hardMs > share / 2) hardMs = share / 2;
}

// The engine's remaining time, or -1. Without its own clock the engine goes by the
// other one rather than search unbounded.
int64_t RemainingMs(const GoLimits &limits) {
  const int own = sideToMove ? 1 : 0;
  return limits.time[own] >= 0 ? limits.time[own] : limits.time[1 - own];
}

// Hundredths for the engine's own time check, and a hard deadline for the poll. With
// both a clock and a time per move, the shorter plan holds.
void PlanTime(const GoLimits &limits, int32_t &budget) {
  const int64_t now = MonotonicMs();
  budget = UnlimitedBudget;
  HardDeadlineMs = 0;
  const int own = sideToMove ? 1 : 0;
  const int64_t remaining = RemainingMs(limits);
  int64_t softMs = LongestSearchMs, hardMs = LongestSearchMs;
  if (limits.moveTime >= 0) PlanMoveTime(limits.moveTime, softMs, hardMs);
  if (remaining >= 0) {
    int64_t clockSoftMs, clockHardMs;
    PlanClock(limits, own, remaining, clockSoftMs, clockHardMs);
    if (clockSoftMs < softMs) softMs = clockSoftMs;
    if (clockHardMs < hardMs) hardMs = clockHardMs;
  }
  if (limits.moveTime < 0 && remaining < 0) return;
  softMs = Within(softMs, 1, LongestSearchMs);
  hardMs = Within(hardMs, softMs, LongestSearchMs);
  budget = int32_t(softMs / 10 > 0 ? softMs / 10 : 1);
  HardDeadlineMs = now + hardMs;
}

bool TryBookMove(char *text) {
  if (!ownBook || !fromStartPosition || strlen(MoveHistory) >= size_t(HistoryLimit)) return false;
  int8_t fromFile, fromRank, toFile, toRank;
  if (!FindBookMove(MoveHistory, fromFile, fromRank, toFile, toRank)) return false;
  if (!FindLegalMove(fromFile, fromRank, toFile, toRank)) return false;
  CoordinateMove(fromFile, fromRank, toFile, toRank, text);
  return true;
}

// Ends a search that has been answered: under `go infinite` or while pondering, the
// bestmove waits for the GUI.
void FinishSearch(const GoLimits &limits) {
  if ((limits.infinite || Pondering) && !StopRequested && !QuitRequested) WaitForStop(limits.infinite);
  Pondering = false;
  MaxIterationDepth = LastIteration;
  NodeLimit = 0;
  HardDeadlineMs = 0;
  RootChoiceCount = 0;
  ExactRootMoves = 1;
  InputMode = InputIdle;
}

// The search's limits for the engine: its time (none while pondering), depth, nodes, the
// root moves it may choose from and the lines to value exactly.
void SetSearchLimits(const GoLimits &limits, int32_t &budget) {
  budget = UnlimitedBudget;
  HardDeadlineMs = 0;
  if (!limits.ponder) PlanTime(limits, budget);
  if (limits.depth >= 0) MaxIterationDepth = int16_t(Within(limits.depth, 1, LastIteration));
  NodeLimit = limits.nodes > 0 ? limits.nodes : 0;
  // A limit of 0 leaves no time for more than the first iteration.
  if (limits.nodes == 0 || (!limits.ponder && (limits.moveTime == 0 || RemainingMs(limits) == 0)))
    MaxIterationDepth = 1;
  RootChoiceCount = limits.choiceCount;
  for (int i = 1; i <= limits.choiceCount; i++) RootChoices[i] = limits.choices[i];
  ExactRootMoves = int16_t(multiPv);
}

void Search(const GoLimits &limits) {
  StopRequested = false;
  Pondering = limits.ponder;
  if (positionRefusal[0]) {
    Say("info string no position to search: %s", positionRefusal);
    FinishSearch(limits);
    Say("bestmove 0000");
    return;
  }
  LocateKings();
  GenerateMoves(sideToMove, 1);
  if (MoveCount[1] < 1) {
    Say("info depth 0 score %s", MoveCount[1] == MateStatus ? "mate 0" : "cp 0");
    FinishSearch(limits);
    Say("bestmove 0000");
    return;
  }
  char text[8];
  if (!limits.infinite && limits.choiceCount == 0 && TryBookMove(text)) {
    Say("info string book move %s", text);
    FinishSearch(limits);
    Say("bestmove %s", text);
    return;
  }
  int32_t budget;
  SetSearchLimits(limits, budget);
  StartSearchReports(sideToMove, multiPv);
  InputMode = InputSearch;
  MoveEntry best;
  int16_t score;
  ChooseComputerMove(sideToMove, plyCount, best, score, budget);
  ReportSearchResult(best, score);
  FinishSearch(limits);
  SayBestMove(best);
}

}  // namespace

void PonderHit() {
  if (!Pondering) return;
  Pondering = false;
  int32_t budget;
  PlanTime(goLimits, budget);
  // The engine's own check measures from the search's start: the budget begins now.
  const int64_t total = int64_t(SearchElapsed) + budget;
  SearchBudget = int32_t(total < UnlimitedBudget ? total : UnlimitedBudget);
}

namespace {

// The words of `go` that are no move of searchmoves.
bool IsGoWord(const char *word) {
  static const char *const goWords[] = {"wtime", "btime", "winc",     "binc",   "movestogo",   "movetime", "depth",
                                        "nodes", "mate",  "infinite", "ponder", "searchmoves", "perft"};
  for (const char *goWord : goWords)
    if (Same(word, goWord)) return true;
  return false;
}

// One move of searchmoves: kept when it is legal here, else said why it is left out.
void AddSearchMove(GoLimits &limits, const char *text) {
  if (positionRefusal[0]) return;  // the search is refused anyway
  int piece;
  const char *reason = "";
  const int entry = FindMoveText(text, piece, reason);
  if (entry == 0) {
    Say("info string searchmoves %.40s: %s; left out", text, reason);
    return;
  }
  if (piece != Queen) {
    Say("info string searchmoves %.40s: the search promotes to a queen only; left out", text);
    return;
  }
  const MoveEntry &move = MoveTable[1][entry];
  for (int i = 1; i <= limits.choiceCount; i++)
    if (SameSquares(limits.choices[i], move)) return;
  limits.choices[++limits.choiceCount] = move;
}
void CommandGo(const Words &w) {
  GoLimits &limits = goLimits;
  limits = GoLimits();
  bool choicesGiven = false;
  for (int i = 1; i < w.count; i++) {
    const char *key = w.word[i];
    int64_t *target = nullptr;
    if (Same(key, "infinite")) {
      limits.infinite = true;
      continue;
    }
    if (Same(key, "ponder")) {
      limits.ponder = true;
      continue;
    }
    if (Same(key, "searchmoves")) {
      choicesGiven = true;
      while (i + 1 < w.count && !IsGoWord(w.word[i + 1])) AddSearchMove(limits, w.word[++i]);
      continue;
    }
    if (Same(key, "perft")) {
      int64_t depth;
      if (i + 1 < w.count && ParseNumber(w.word[i + 1], depth))
        RunPerft(depth);
      else
        Say("info string perft needs a depth");
      return;
    }
    if (Same(key, "wtime"))
      target = &limits.time[1];
    else if (Same(key, "btime"))
      target = &limits.time[0];
    else if (Same(key, "winc"))
      target = &limits.increment[1];
    else if (Same(key, "binc"))
      target = &limits.increment[0];
    else if (Same(key, "movestogo"))
      target = &limits.movesToGo;
    else if (Same(key, "movetime"))
      target = &limits.moveTime;
    else if (Same(key, "depth"))
      target = &limits.depth;
    else if (Same(key, "nodes"))
      target = &limits.nodes;
    else if (Same(key, "mate"))
      target = &limits.depth;  // a mate in n is found within 2n plies
    if (!target) {
      Complain("ignored in go", key);
      continue;
    }
    int64_t value;
    if (i + 1 >= w.count || !ParseNumber(w.word[i + 1], value)) {
      Complain("go needs a number after", key);
      continue;
    }
    i++;
    if (Same(key, "mate")) value = 2 * value;
    if (value < 0) value = 0;  // a clock that has run out still gets the smallest search
    *target = value;
  }
  if (choicesGiven && limits.choiceCount == 0 && !positionRefusal[0])
    Say("info string searchmoves names no legal move; searching every move");
  Search(limits);
}

// Returns false when the program should end.
bool HandleCommand(char *line) {
  SplitWords(line, words);
  if (words.count == 0) return true;
  const char *command = words.word[0];
  if (Same(command, "uci"))
    CommandUci();
  else if (Same(command, "isready"))
    Say("readyok");
  else if (Same(command, "setoption"))
    CommandSetOption(words);
  else if (Same(command, "ucinewgame"))
    CommandNewGame();
  else if (Same(command, "position"))
    CommandPosition(words);
  else if (Same(command, "go"))
    CommandGo(words);
  else if (Same(command, "stop") || Same(command, "ponderhit")) {
    // nothing is running
  } else if (Same(command, "quit"))
    return false;
  else if (Same(command, "d"))
    CommandDisplay();
  else if (Same(command, "perft")) {
    int64_t depth;
    if (words.count > 1 && ParseNumber(words.word[1], depth))
      RunPerft(depth);
    else
      Say("info string perft needs a depth");
  } else
    Complain("unknown command", command);
  return !QuitRequested;
}

// `vgachess-uci levels`: the strength levels, one a line, for people and for the
// calibration, which selects a level by its Elo.
int PrintLevels() {
  Say("level depth bias lesser%% loss overlook%% elo");
  for (int level = 1; level <= StrongestLevel; level++) {
    const StrengthSetting &s = StrengthLevels[level];
    Say("%d %d %d %d %d %d %d", level, s.depthCap, s.biasWidth, s.lesserPercent, s.lossBound, s.overlookPercent, s.elo);
  }
  return 0;
}

}  // namespace

int main(int argc, char **argv) {
  OpenMissingStandardStreams();
  const int argumentsCode = HandleProgramArguments(argc, argv);
  if (argumentsCode >= 0) return argumentsCode;
  signal(SIGPIPE, SIG_IGN);  // a GUI that goes away ends us at the next read, not mid-write
  StartNewGame();
  FillBook();
  Randomize();
  RandomRange = DefaultRandomRange;
  MaxIterationDepth = LastIteration;
  if (argc > 1 && Same(argv[1], "bench")) return RunBench(argc > 2 ? atoi(argv[2]) : 0);
  if (argc > 1 && Same(argv[1], "levels")) return PrintLevels();
  uciElo = StrongestElo();
  searchHooks.iterationEnded = ReportIteration;
  searchHooks.timeChecked = ReportProgress;
  searchHooks.shouldStop = SearchShouldStop;
  CommandNewGame();
  while (NextCommandLine(commandLine, sizeof commandLine))
    if (!HandleCommand(commandLine)) break;
  return 0;
}
