// The page's review: the annotation of the record, run in a worker of its own (the page's
// platform/web/annotate.js), so that the searches never hold up the page. The worker has
// its own copy of the engine and the converter's backend, whose clock stands still: its
// annotation is the one vgachess-pgn --annotate writes.
#include <emscripten.h>

#include <cstdio>

#include "pgn/pgn.h"

// Each position's search is about to begin: the page shows how far the annotation is.
EM_JS(void, PostProgress, (int gameNumber, int movesDone, int moves),
      { postMessage({progress : {game : gameNumber, done : movesDone, moves : moves}}); });

// Annotates game `onlyGame` of the record at `recordPath` (0: every game; ListGamesOnly:
// only the list of games) into the PGN at `pgnPath` and the review lines at `reviewPath`.
// Returns the number of games left out, or -1 when the files could not be written.
extern "C" int WebAnnotateRecord(const char *recordPath, const char *pgnPath, const char *reviewPath, int depth,
                                 int onlyGame) {
  FILE *pgn = fopen(pgnPath, "wb");
  FILE *review = fopen(reviewPath, "wb");
  annotationProgress = PostProgress;
  const int code = pgn && review ? AnnotateFile(recordPath, pgn, depth, review, onlyGame) : -1;
  const bool pgnClosed = !pgn || fclose(pgn) == 0;
  const bool reviewClosed = !review || fclose(review) == 0;
  return code < 0 || !pgnClosed || !reviewClosed ? -1 : gamesSkipped;
}

extern "C" int WebAnnotationDepth() { return DefaultAnnotationDepth; }
