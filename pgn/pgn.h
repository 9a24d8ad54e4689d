// Included by pgn/: the record's games as PGN.
#pragma once
#include <cstdio>
#include <string>
#include <vector>

#include "game/game.h"
#include "game/record.h"

// Writes every game of the record `name` as PGN on `out`, reading the record as it comes.
// A game that does not read (a line out of place, a move that is not legal) is left out,
// with one line on stderr naming the file, the line and the game of its fault, and the
// conversion goes on with the next game's header. Returns 0, or 1 when a game was left
// out or after one line naming the file and its error.
int ConvertFile(const char *name, FILE *out);
extern int gamesSkipped;  // the games the last ConvertFile left out
// Converts a record of `games` random games, written with the game's own writer in a
// scratch folder, and prints the time taken. Returns the exit code.
int RunBench(int games);

// ---------------------------------------------------------------- the converter's parts
// A game of the record as the replay found it.
struct ReplayedGame {
  std::vector<std::string> san;   // one per move, check marks included
  std::vector<PlayedMove> moves;  // the moves, with the piece each promotion became
  const char *result;             // "1-0", "0-1", "1/2-1/2" or "*"; the record's own when it gives one
  int faultyMove;                 // index of the first move that does not fit, -1 when none
};
// What a conversion does with a game that reads: writes it on the conversion's output.
typedef void (*GameWriter)(const RecordedGame &game, const ReplayedGame &replayed);
// ConvertFile with another writer than the plain one.
int ConvertFileWith(const char *name, FILE *out, GameWriter writer);
void WriteGameText(const std::string &text);  // on the running conversion's output

constexpr size_t PgnLineLimit = 79;  // export format: lines shorter than 80 columns
// The seven-tag roster in its export order, with the game's result.
void AppendTagRoster(std::string &text, const RecordedGame &game, const char *result);
// Adds `unit` to the movetext's open `line`, which goes to `text` first when the unit
// would make it too long; EndMovetext adds the words the record has for the game's end,
// the result, and closes the game.
void AppendWrapped(std::string &text, std::string &line, const std::string &unit);
void EndMovetext(std::string &text, std::string &line, const RecordedGame &game, const ReplayedGame &replayed);

// Generates the moves of the side to move of the game position into MoveTable[1].
void GenerateForSideToMove();
// Adds the SAN of a legal move of the game position to `san` and plays it at the game
// level, then adds its check or mate mark; MoveTable[1] holds the moves of the position
// after it. The moves of the position before must be in MoveTable[1].
void NameAndPlay(const PlayedMove &move, std::string &san);

// ---------------------------------------------------------------- annotation
// Every game of the record, each move with the engine's evaluation of the position after
// it and a mark for what it lost against the engine's best move, searched to `depth`
// (pgn/annotate.cpp tells how). `review`, when not null, gets the same in lines for the
// page's review view: a "game" line per game (its number in the record, result and
// moves), a "move" line per move and an "end" line with the last position, their fields
// apart by tabs. `onlyGame`: the number of the one game to annotate, 0 for every game,
// ListGamesOnly for the "game" lines alone, without a search. Returns as ConvertFile does.
constexpr int ListGamesOnly = -1;
constexpr int DefaultAnnotationDepth = 6;
// What a move must lose against the best, in the engine's units, to be marked an
// inaccuracy, a mistake or a blunder.
constexpr int InaccuracyLoss = 50, MistakeLoss = 100, BlunderLoss = 200;
int AnnotateFile(const char *name, FILE *out, int depth, FILE *review, int onlyGame);
// Told before each position is searched: the game's number in the record, the moves
// annotated so far and the game's moves. Null: nobody is told.
extern void (*annotationProgress)(int gameNumber, int movesDone, int moves);
