// The protocol front end's command line: `bench [DEPTH]`, `levels`, --help and --version. Any
// other argument that looks like an option is refused; the rest are left alone, as
// GUIs may pass words of their own.
#include <cstdio>
#include <cstring>

#include "game/game.h"
#include "uci/uci.h"

static const char *const UciHelp =
    "Usage: vgachess-uci [bench [DEPTH] | levels]\n"
    "The vgachess engine and opening book behind the UCI protocol, on standard input\n"
    "and output, for chess GUIs and match runners.\n"
    "\n"
    "  bench [DEPTH]  search fixed positions to a fixed depth (6 by default) without\n"
    "                 random bias and print the node count, the time and the speed\n"
    "  levels         print the strength levels: depth, bias, lesser moves, Elo\n"
    "  --help         show this help and exit\n"
    "  --version      show the version and exit\n"
    "\n"
    "Commands: uci, isready, ucinewgame, position [startpos | fen FEN] [moves ...],\n"
    "go [wtime btime winc binc movestogo movetime depth nodes mate infinite ponder\n"
    "searchmoves MOVES | perft N], ponderhit, stop, d, quit; options OwnBook,\n"
    "RandomRange, UCI_LimitStrength, UCI_Elo, Ponder and MultiPV\n"
    "(setoption name NAME value V).\n";

int HandleProgramArguments(int argc, char **argv) {
  for (int i = 1; i < argc; i++) {
    if (strcmp(argv[i], "--help") == 0) {
      fputs(UciHelp, stdout);
      return 0;
    }
    if (strcmp(argv[i], "--version") == 0) {
      printf("vgachess-uci %s\n", VersionText);
      return 0;
    }
    if (argv[i][0] == '-' && argv[i][1] != '\0') {
      fprintf(stderr, "vgachess-uci: unknown option %s (vgachess-uci --help lists them)\n", argv[i]);
      return 2;
    }
  }
  return -1;
}
