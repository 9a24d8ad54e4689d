// Included by pgn/: the record's games as PGN.
#pragma once
#include <cstdio>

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
