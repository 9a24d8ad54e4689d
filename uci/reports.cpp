// The protocol's info lines: every finished iteration, with the best MultiPV lines of it,
// the progress of the iteration in hand, and a search's last word with its bestmove.
//
// A search's counters are read when each line is written, so the last line, written as
// the search ends, counts the search alone: the wait for `stop` or `ponderhit` that may
// follow it is no part of its time.
#include <cstdio>
#include <cstring>

#include "engine/engine.h"
#include "game/game.h"
#include "uci/uci.h"

namespace {

int64_t searchStartMs;
int64_t lastInfoMs;          // when the last info line of the search was written
int16_t lastFinishedDepth;   // the last iteration reported whole, 0 before the first
int16_t lastReportedScore;   // its score, the engine's point of view
MoveEntry lastReportedMove;  // and its best move
Side searchSide;
int linesWanted = 1;  // MultiPV: root lines reported per iteration

constexpr int64_t ProgressIntervalMs = 1000;  // the longest silence while an iteration runs

int64_t NodesCounted() { return 100 * int64_t(NodeHundreds) + NodeUnits; }

// A root score (White's point of view) from the side of the search.
int16_t FromSearchSide(int16_t score) { return searchSide ? score : int16_t(-score); }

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

// One info line with a result: `head` is " depth d seldepth s", " multipv k" or both, or
// empty; `bound` " lowerbound" or empty.
void SayResult(const char *head, int score, const char *bound, const RootLine &line) {
  char scoreText[32], counters[96], pv[MaxPly * 7 + 1];
  ScoreToText(score, scoreText, sizeof scoreText);
  CountersToText(counters, sizeof counters);
  LineToText(line, pv, sizeof pv);
  Say("info%s score %s%s%s pv %s", head, scoreText, bound, counters, pv);
  lastInfoMs = MonotonicMs();
}

// The head of a result line: its depth (none when `depth` is 0) and, when several lines
// are asked for, the line's rank.
void HeadToText(int depth, int rank, char *out, int size) {
  int used = 0;
  out[0] = 0;
  if (depth > 0) used = snprintf(out, size_t(size), " depth %d seldepth %d", depth, int(SelectiveDepth));
  if (linesWanted > 1) snprintf(out + used, size_t(size - used), " multipv %d", rank);
}

}  // namespace

void StartSearchReports(Side side, int lines) {
  searchSide = side;
  linesWanted = lines;
  lastFinishedDepth = 0;
  searchStartMs = lastInfoMs = MonotonicMs();
}

// Called by the root after every iteration, with the root moves sorted best first. A
// cut-short iteration is not reported: its values are partly those of the one before.
// The best MultiPV moves of a whole iteration have exact values (ExactRootMoves), so
// each line goes without a bound.
void ReportIteration(int16_t endedIteration) {
  if (StopSearch) return;
  lastFinishedDepth = endedIteration;
  lastReportedScore = FromSearchSide(RootScore[1]);
  lastReportedMove = MoveTable[1][1];
  const int lines = linesWanted < MoveCount[1] ? linesWanted : MoveCount[1];
  for (int rank = 1; rank <= lines; rank++) {
    char head[64];
    HeadToText(endedIteration, rank, head, sizeof head);
    SayResult(head, FromSearchSide(RootScore[rank]), "", RootLines[rank]);
  }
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

// The totals, at once. Each depth is reported once: a result of the iteration that was
// cut short goes under its own depth as a lower bound (the moves not yet searched there
// can only raise it), one that no iteration gave whole goes without a depth, and the last
// whole iteration's result is not repeated. A search that ended by itself within an
// iteration ended on a mate found there, which nothing can raise: that is the iteration's
// result. With several lines, this is the first line's last word.
void ReportSearchResult(const MoveEntry &best, int16_t score) {
  const int r = FindInMoveTable(1, best.fromFile, best.fromRank, best.toFile, best.toRank);
  const RootLine &line = RootLines[r];
  char head[64], counters[96];
  if (line.iteration > lastFinishedDepth) {
    HeadToText(line.iteration, 1, head, sizeof head);
    SayResult(head, score, StopSearch ? " lowerbound" : "", line);
  } else if (lastFinishedDepth == 0 || score != lastReportedScore || !SameSquares(best, lastReportedMove)) {
    HeadToText(0, 1, head, sizeof head);
    SayResult(head, score, "", line);
  } else {
    CountersToText(counters, sizeof counters);
    Say("info%s", counters);
  }
}

// The move with the reply the search expects.
void SayBestMove(const MoveEntry &best) {
  const int r = FindInMoveTable(1, best.fromFile, best.fromRank, best.toFile, best.toRank);
  const RootLine &line = RootLines[r];
  char texts[MaxPly + 1][6];
  const int playable = PlayableLine(line.move, line.length, texts);
  char text[8];
  CoordinateMoveOnBoard(best, text);
  if (playable >= 2)
    Say("bestmove %s ponder %s", text, texts[1]);
  else
    Say("bestmove %s", text);
}
