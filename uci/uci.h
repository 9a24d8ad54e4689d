// Included by uci/ only: what the engine protocol front end's input
// reader, platform backend, command handling, reports and bench share.
#pragma once
#include <cstdint>

#include "engine/engine.h"

// What the program is doing while the engine asks its stop poll. Only during a search or
// a perft does the poll read standard input; at rest, lines wait for the main loop.
enum InputModeKind : uint8_t { InputIdle, InputSearch, InputPerft };

extern InputModeKind InputMode;  // set around every search and perft
extern bool StopRequested;       // `stop` (or a limit) asks the running search or perft to end
extern bool QuitRequested;       // `quit`: exit once the search or perft has ended
extern int64_t HardDeadlineMs;   // monotonic time at which a search is stopped regardless; 0: none
extern int64_t NodeLimit;        // a search is stopped once it has counted this many nodes; 0: none
extern bool Pondering;           // a `go ponder` that has had no `ponderhit`: no bestmove before it or `stop`

constexpr int MaxLineLength = 1 << 16;  // longer input lines are dropped whole

// Standard input has bytes to read now (a read would not wait).
bool StandardInputReady();

// Writes one line (printf format, no line end) and flushes it at once.
void Say(const char *format, ...) __attribute__((format(printf, 1, 2)));

// The next command line for the main loop: lines put aside during a search first, then
// standard input, waiting for it. Control characters become blanks. False at the end
// of input.
bool NextCommandLine(char *line, int size);
// Reads whatever standard input has ready without waiting, during a search or a perft:
// `isready` is answered, `stop` and `quit` take effect, the end of input ends a search
// (but not a perft), other lines are put aside for
// the main loop (a `go` among them ends the running work, and the lines after it wait
// for the search it starts). When no more lines fit aside, the work ends as at `stop`
// and the rest wait for the main loop: no command is lost.
void PollInputDuringWork();
// After a search that ended by itself under `go infinite` or while pondering: waits until
// `stop`, `quit`, a new `go`, the end of input or, unless `infinite`, a `ponderhit`.
void WaitForStop(bool infinite);
// `ponderhit` while pondering: the search goes on as an ordinary one, on the clock that
// its `go` gave, from now.
void PonderHit();

// The info lines of a search (reports.cpp). A search for `side` begins, with `lines`
// root lines (MultiPV) to report per iteration; its time counts from now.
void StartSearchReports(Side side, int lines);
// The engine's hooks: an iteration has ended; the time has been checked.
void ReportIteration(int16_t endedIteration);
void ReportProgress(const TimeOfDay &reference);
// The search has ended: its last info line, at once, with the counters of the search.
void ReportSearchResult(const MoveEntry &best, int16_t score);
// `bestmove`, with the reply the search expects as the ponder move.
void SayBestMove(const MoveEntry &best);

// The engine's stop poll (SearchHooks::shouldStop), given the node counter: true when a
// `stop`, a limit or the deadline should end the search; during a perft a `stop` marks
// it abandoned instead.
bool SearchShouldStop();

// --help and --version answered (exit code 0), an unknown option refused (2); -1 when
// the program goes on with the protocol or the bench.
int HandleProgramArguments(int argc, char **argv);

// `vgachess-uci bench [depth]`: searches the bench positions; returns the exit code.
// A depth outside 1..26 means the standard one.
int RunBench(int depth);
