// vgachess-pgn: the games of a record file as PGN, for chess databases and analysis boards.
//
//   vgachess-pgn [RECORD] > games.pgn    RECORD defaults to weplayed.txt in the current folder
//   vgachess-pgn --annotate [--depth N] [RECORD]
//                                        the same, every move evaluated and marked by the engine
//   vgachess-pgn --bench [GAMES]         converts a record of GAMES random games (10000) and
//                                        prints the time per thousand games and the memory
#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "game/game.h"
#include "game/record.h"
#include "pgn/pgn.h"

namespace {

// A format: the marks' thresholds in pawns, the deepest depth and the default depth.
const char *const PgnHelp =
    "Usage: vgachess-pgn [RECORD] > games.pgn\n"
    "       vgachess-pgn --annotate [--depth N] [RECORD] > games.pgn\n"
    "Writes the games of a vgachess record (weplayed.txt in the current folder\n"
    "unless RECORD is given) as standard PGN on the standard output: moves in\n"
    "standard algebraic notation with check and mate marks, and each game's result.\n"
    "The record is only read, as it comes. A game that cannot be read (a line out\n"
    "of place, a move that is not legal) is left out with one line naming the file,\n"
    "the line and the game, and the games after it are converted. Exit code 1 when\n"
    "a game was left out or the record cannot be read; 2 for a bad command line.\n"
    "\n"
    "  --annotate       every move with the engine's evaluation of the position\n"
    "                   after it ([%%eval], pawns from White's side), searched to a\n"
    "                   fixed depth, and a mark for what it lost against the engine's\n"
    "                   best move there: ?! from %.2f, ? from %.2f, ?? from %.2f or a\n"
    "                   mate missed or allowed, that move and its line beside it;\n"
    "                   book moves are named, not marked\n"
    "  --depth N        the annotation's depth, 1 to %d (%d by default)\n"
    "  --bench [GAMES]  convert GAMES random games (10000 by default), print the time\n"
    "                   and the peak of memory resident\n"
    "  --help           show this help and exit\n"
    "  --version        show the version and exit\n";

// One line per game on a terminal, rewritten as the moves are searched; elsewhere (a log)
// one line per game when it begins.
void ShowProgress(int gameNumber, int done, int moves) {
  static const bool terminal = isatty(fileno(stderr));
  if (terminal) {
    fprintf(stderr, "\rvgachess-pgn: game %d: %d of %d half-moves searched%s", gameNumber, done, moves,
            done == moves ? "\n" : "");
  } else if (done == 0) {
    fprintf(stderr, "vgachess-pgn: annotating game %d (%d half-moves)\n", gameNumber, moves);
  }
}

// vgachess-pgn --annotate [--depth N] [RECORD]; the arguments after --annotate.
int Annotate(int count, char **arguments) {
  int depth = DefaultAnnotationDepth;
  const char *record = DefaultRecordPath;
  bool recordGiven = false;
  for (int i = 0; i < count; i++) {
    const char *a = arguments[i];
    if (strcmp(a, "--depth") == 0 && i + 1 < count) {
      char *end;
      const long value = strtol(arguments[++i], &end, 10);
      if (*arguments[i] == '\0' || *end != '\0' || value < 1 || value > LastIteration) return -1;
      depth = int(value);
    } else if (!recordGiven && (a[0] != '-' || a[1] == '\0')) {
      record = a;
      recordGiven = true;
    } else {
      return -1;
    }
  }
  annotationProgress = ShowProgress;
  return AnnotateFile(record, stdout, depth, nullptr, 0);
}

}  // namespace

int main(int argc, char **argv) {
  if (argc == 2 && strcmp(argv[1], "--help") == 0) {
    printf(PgnHelp, InaccuracyLoss / 100.0, MistakeLoss / 100.0, BlunderLoss / 100.0, LastIteration,
           DefaultAnnotationDepth);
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
  if (argc >= 2 && strcmp(argv[1], "--annotate") == 0) {
    const int code = Annotate(argc - 2, argv + 2);
    if (code >= 0) return code;
    fprintf(stderr, "usage: vgachess-pgn --annotate [--depth N] [RECORD] > games.pgn (N from 1 to %d)\n",
            LastIteration);
    return 2;
  }
  if (argc > 2 || (argc == 2 && argv[1][0] == '-' && argv[1][1] != '\0')) {
    fprintf(stderr, "usage: vgachess-pgn [RECORD] > games.pgn (vgachess-pgn --help tells more)\n");
    return 2;
  }
  return ConvertFile(argc == 2 ? argv[1] : DefaultRecordPath, stdout);
}
