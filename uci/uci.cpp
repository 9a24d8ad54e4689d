// vgachess-uci: the game's engine and opening book behind the Universal Chess Interface.
//
// The position is the game's own: moves are applied as the game applies them, so the
// search sees the same castling flags, en-passant file, recent movers and move history
// as it would in a game. The program has one thread; during a search, standard input is
// read by the engine's stop poll (platform_stdin.cpp, input.cpp).
#include <signal.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/engine.h"
#include "game/game.h"
#include "uci/uci.h"

namespace {

constexpr int32_t UnlimitedBudget = 2000000000;  // hundredths: no time limit in practice
constexpr int64_t TimeMarginMs = 30;             // kept back on every move for the GUI's own delays

bool ownBook = true;
bool limitStrength = false;     // UCI_LimitStrength: the level nearest to uciElo plays
int uciElo = 0;                 // UCI_Elo, within WeakestElo() .. StrongestElo(); set in main
bool fromStartPosition = true;  // the position was reached from the start, so MoveHistory describes it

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

// Applies one move in coordinate notation if it is legal; otherwise says why.
bool ApplyMoveText(const char *text, const char *&reason) {
  size_t length = strlen(text);
  if (length != 4 && length != 5) {
    reason = "not a move in coordinate notation";
    return false;
  }
  MoveEntry squares;
  if (!ParseCoordinateMove(text, squares)) {
    reason = "not a move in coordinate notation";
    return false;
  }
  int piece = Queen;
  if (length == 5 && !PromotionPieceFromLetter(text[4], piece)) {
    reason = "the promotion letter is not one of q, r, b, n";
    return false;
  }
  const int fromFile = squares.fromFile, fromRank = squares.fromRank;
  const int toFile = squares.toFile, toRank = squares.toRank;
  const int entry = FindLegalMove(fromFile, fromRank, toFile, toRank);
  if (entry == 0) {
    reason = MoveCount[1] < 1 ? "the side to move has no legal move" : "illegal in this position";
    return false;
  }
  const PieceCode moving = board(fromFile, fromRank);
  const bool promotes = (moving == Pawn && toRank == 8) || (moving == -Pawn && toRank == 1);
  if (length == 5 && !promotes) {
    reason = "a promotion letter on a move that does not promote";
    return false;
  }
  ApplyGameMove(fromFile, fromRank, toFile, toRank, piece);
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
void SetEloOption(const char *value) {
  int64_t n;
  if (!ParseNumber(value, n)) {
    Complain("UCI_Elo takes a number, not", value);
    return;
  }
  const int64_t held = Within(n, WeakestElo(), StrongestElo());
  if (held != n)
    Say("info string UCI_Elo %lld is outside %d to %d; set to %lld", (long long)n, WeakestElo(), StrongestElo(),
        (long long)held);
  uciElo = int(held);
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
    SetEloOption(value);
    ApplyStrengthOptions();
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
  ShuffleBook();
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
        Say("info string invalid FEN: too long; position unchanged");
        return;
      }
      if (fen[0]) strcat(fen, " ");
      strcat(fen, w.word[i]);
    }
    char reason[128];
    if (!LoadFen(fen, reason, sizeof reason)) {
      Say("info string invalid FEN: %s; position unchanged", reason);
      return;
    }
    fromStartPosition = false;
  } else {
    Say("info string position needs startpos or fen; position unchanged");
    return;
  }
  for (; i < w.count && !Same(w.word[i], "moves"); i++) Complain("ignored in position", w.word[i]);
  for (i++; i < w.count; i++) {
    const char *reason = "";
    if (!ApplyMoveText(w.word[i], reason)) {
      Say("info string move %.40s: %s; position unchanged", w.word[i], reason);
      RestorePosition(saved);
      return;
    }
  }
}

void CommandDisplay() {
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
};

int64_t searchStartMs;
int64_t lastInfoMs;          // when the last info line of the search was written
int16_t lastFinishedDepth;   // the last iteration reported whole, 0 before the first
int16_t lastReportedScore;   // its score, the engine's point of view
MoveEntry lastReportedMove;  // and its best move
Side searchSide;

constexpr int64_t ProgressIntervalMs = 1000;  // the longest silence while an iteration runs

int64_t NodesCounted() { return 100 * int64_t(NodeHundreds) + NodeUnits; }

// The engine's score (its own point of view) as "cp x" or "mate n" in moves.
void ScoreToText(int score, char *out, int size) {
  if (score > MateThreshold)
    snprintf(out, size_t(size), "mate %d", MovesToMate(int16_t(score)));
  else if (score < -MateThreshold)
    snprintf(out, size_t(size), "mate -%d", score > -9999 ? MovesToBeMated(int16_t(score)) : 1);
  else
    snprintf(out, size_t(size), "cp %d", score);
}

// " nodes N nps R time T" for the search so far.
void CountersToText(char *out, int size) {
  const int64_t elapsed = MonotonicMs() - searchStartMs;
  const int64_t nodes = NodesCounted();
  snprintf(out, size_t(size), " nodes %lld nps %lld time %lld", (long long)nodes,
           (long long)(nodes * 1000 / (elapsed > 0 ? elapsed : 1)), (long long)elapsed);
}

// The root line as the moves the game would allow, from the root position on the board.
void LineToText(const RootLine &line, char *out, int size) {
  char texts[MaxPly + 1][6];
  const int playable = PlayableLine(line.move, line.length, texts);
  int used = 0;
  out[0] = 0;
  for (int i = 0; i < playable && used < size; i++)
    used += snprintf(out + used, size_t(size - used), "%s%s", i ? " " : "", texts[i]);
}

// One info line with a result: `depthPart` is " depth d seldepth s" or empty, `bound`
// " lowerbound" or empty.
void SayResult(const char *depthPart, int score, const char *bound, const RootLine &line) {
  char scoreText[32], counters[96], pv[MaxPly * 7 + 1];
  ScoreToText(score, scoreText, sizeof scoreText);
  CountersToText(counters, sizeof counters);
  LineToText(line, pv, sizeof pv);
  Say("info%s score %s%s%s pv %s", depthPart, scoreText, bound, counters, pv);
  lastInfoMs = MonotonicMs();
}

void DepthToText(int depth, char *out, int size) {
  snprintf(out, size_t(size), " depth %d seldepth %d", depth, int(SelectiveDepth));
}

// Called by the root after every iteration, with the root moves sorted best first. A
// cut-short iteration is not reported: its values are partly those of the one before.
void ReportIteration(int16_t endedIteration) {
  if (StopSearch) return;
  lastFinishedDepth = endedIteration;
  lastReportedScore = searchSide ? RootScore[1] : int16_t(-RootScore[1]);
  lastReportedMove = MoveTable[1][1];
  char depthPart[48];
  DepthToText(endedIteration, depthPart, sizeof depthPart);
  SayResult(depthPart, lastReportedScore, "", RootLines[1]);
}

// Called after the engine's time check: at least once a second, where the running
// iteration is, at the root. The root move is made on the board, so its text comes from
// its kind.
void ReportProgress(const TimeOfDay &) {
  if (InputMode != InputSearch || MonotonicMs() - lastInfoMs < ProgressIntervalMs) return;
  char counters[96], move[6] = "";
  CountersToText(counters, sizeof counters);
  if (RootMoveIndex >= 1 && RootMoveIndex <= MoveCount[1]) {
    const MoveEntry &m = MoveTable[1][RootMoveIndex];
    CoordinateMove(m.fromFile, m.fromRank, m.toFile, m.toRank, move);
    if (m.kind == Promotion) strcat(move, "q");
  }
  Say("info depth %d seldepth %d%s currmove %s currmovenumber %d", int(IterationDepth), int(SelectiveDepth), counters,
      move, int(RootMoveIndex));
  lastInfoMs = MonotonicMs();
}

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

void FinishSearch(const GoLimits &limits) {
  if (limits.infinite && !StopRequested && !QuitRequested) WaitForStop();
  MaxIterationDepth = LastIteration;
  NodeLimit = 0;
  HardDeadlineMs = 0;
  InputMode = InputIdle;
}

// The totals, then the move with the expected reply. Each depth is reported once: a
// result of the iteration that was cut short goes under its own depth as a lower bound
// (the moves not yet searched there can only raise it), one that no iteration gave whole
// goes without a depth, and the last whole iteration's result is not repeated.
void ReportChosenMove(const MoveEntry &best, int16_t score) {
  const int r = FindInMoveTable(1, best.fromFile, best.fromRank, best.toFile, best.toRank);
  const RootLine &line = RootLines[r];
  char depthPart[48], counters[96];
  if (line.iteration > lastFinishedDepth) {
    DepthToText(line.iteration, depthPart, sizeof depthPart);
    SayResult(depthPart, score, " lowerbound", line);
  } else if (lastFinishedDepth == 0 || score != lastReportedScore || !SameSquares(best, lastReportedMove)) {
    SayResult("", score, "", line);
  } else {
    CountersToText(counters, sizeof counters);
    Say("info%s", counters);
  }
  char texts[MaxPly + 1][6];
  const int playable = PlayableLine(line.move, line.length, texts);
  char text[8];
  CoordinateMoveOnBoard(best, text);
  if (playable >= 2)
    Say("bestmove %s ponder %s", text, texts[1]);
  else
    Say("bestmove %s", text);
}

void Search(const GoLimits &limits) {
  StopRequested = false;
  char text[8];
  LocateKings();
  GenerateMoves(sideToMove, 1);
  if (MoveCount[1] < 1) {
    FinishSearch(limits);
    Say("info depth 0 score %s", MoveCount[1] == MateStatus ? "mate 0" : "cp 0");
    Say("bestmove 0000");
    return;
  }
  if (!limits.infinite && TryBookMove(text)) {
    Say("info string book move %s", text);
    Say("bestmove %s", text);
    return;
  }
  int32_t budget;
  PlanTime(limits, budget);
  if (limits.depth >= 0) MaxIterationDepth = int16_t(Within(limits.depth, 1, LastIteration));
  NodeLimit = limits.nodes > 0 ? limits.nodes : 0;
  // A limit of 0 leaves no time for more than the first iteration.
  if (limits.nodes == 0 || limits.moveTime == 0 || RemainingMs(limits) == 0) MaxIterationDepth = 1;
  searchSide = sideToMove;
  lastFinishedDepth = 0;
  searchStartMs = lastInfoMs = MonotonicMs();
  InputMode = InputSearch;
  MoveEntry best;
  int16_t score;
  ChooseComputerMove(sideToMove, plyCount, best, score, budget);
  InputMode = InputIdle;
  FinishSearch(limits);
  ReportChosenMove(best, score);
}

void CommandGo(const Words &w) {
  GoLimits limits;
  for (int i = 1; i < w.count; i++) {
    const char *key = w.word[i];
    int64_t *target = nullptr;
    if (Same(key, "infinite")) {
      limits.infinite = true;
      continue;
    }
    if (Same(key, "ponder")) {
      Say("info string pondering is not offered; searching normally");
      continue;
    }
    if (Same(key, "searchmoves")) {
      Say("info string searchmoves is not offered; searching every move");
      while (i + 1 < w.count && strlen(w.word[i + 1]) >= 4 && w.word[i + 1][1] >= '1' && w.word[i + 1][1] <= '8') i++;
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
