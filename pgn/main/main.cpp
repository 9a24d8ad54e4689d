// vgachess-pgn: the games of a record file as PGN, for chess databases and analysis boards.
//
//   vgachess-pgn [RECORD] > games.pgn    RECORD defaults to weplayed.txt in the current folder
//   vgachess-pgn --bench [GAMES]         converts a record of GAMES random games (10000) and
//                                        prints the time per thousand games and the memory
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "game/game.h"
#include "game/record.h"
#include "pgn/pgn.h"

namespace {

const char *const PgnHelp =
    "Usage: vgachess-pgn [RECORD] > games.pgn\n"
    "Writes the games of a vgachess record (weplayed.txt in the current folder\n"
    "unless RECORD is given) as standard PGN on the standard output: moves in\n"
    "standard algebraic notation with check and mate marks, and each game's result.\n"
    "The record is only read, as it comes. A game that cannot be read (a line out\n"
    "of place, a move that is not legal) is left out with one line naming the file,\n"
    "the line and the game, and the games after it are converted. Exit code 1 when\n"
    "a game was left out or the record cannot be read; 2 for a bad command line.\n"
    "\n"
    "  --bench [GAMES]  convert GAMES random games (10000 by default), print the time\n"
    "                   and the peak of memory resident\n"
    "  --help           show this help and exit\n"
    "  --version        show the version and exit\n";

}  // namespace

int main(int argc, char **argv) {
  if (argc == 2 && strcmp(argv[1], "--help") == 0) {
    fputs(PgnHelp, stdout);
    return 0;
  }
  if (argc == 2 && strcmp(argv[1], "--version") == 0) {
    printf("vgachess-pgn %s\n", VersionText);
    return 0;
  }
  if (argc >= 2 && strcmp(argv[1], "--bench") == 0) {
    const int games = argc > 2 ? atoi(argv[2]) : 10000;
    if (games < 1 || argc > 3) {
      fprintf(stderr, "usage: vgachess-pgn --bench [GAMES]\n");
      return 2;
    }
    return RunBench(games);
  }
  if (argc > 2 || (argc == 2 && argv[1][0] == '-' && argv[1][1] != '\0')) {
    fprintf(stderr, "usage: vgachess-pgn [RECORD] > games.pgn (vgachess-pgn --help tells more)\n");
    return 2;
  }
  return ConvertFile(argc == 2 ? argv[1] : DefaultRecordPath, stdout);
}
