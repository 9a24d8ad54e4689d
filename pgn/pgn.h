// Included by pgn/: the record's games as PGN.
#pragma once
#include <cstdio>

// Writes every game of the record `name` as PGN on `out`. Returns 0, or 1 after one line on
// stderr naming the file, the line and the game of the first fault (the games before it
// are written in full) or the file's error.
int ConvertFile(const char *name, FILE *out);
// Converts a record of `games` random games, written with the game's own writer in a
// scratch folder, and prints the time taken. Returns the exit code.
int RunBench(int games);
