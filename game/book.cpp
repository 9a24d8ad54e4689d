// The opening book: the built-in lines in a shuffled order, looked up by the game's first moves.
#include <cstring>

#include "game/game.h"

char OpeningBook[BookSize + 1][256];

void FillBook() {
  for (int i = 1; i <= BookSize; i++) {
    strncpy(OpeningBook[i], BookLines[i], sizeof OpeningBook[i] - 1);
    OpeningBook[i][sizeof OpeningBook[i] - 1] = 0;
  }
}

static void ExchangeEntries(int i, int j) {
  char held[sizeof OpeningBook[0]];
  memcpy(held, OpeningBook[i], sizeof held);
  memcpy(OpeningBook[i], OpeningBook[j], sizeof held);
  memcpy(OpeningBook[j], held, sizeof held);
}

void ShuffleBook() {
  for (int pass = 1; pass <= 2; pass++) {
    for (int i = 1; i <= BookSize; i++) {
      int j;
      do j = Random(BookSize) + 1;
      while (j == i);
      ExchangeEntries(i, j);
    }
  }
}

// The scan runs over the whole book on purpose: the last match wins, so the shuffled
// order alone decides among several continuations.
bool FindBookMove(const char *history, int8_t &fromFile, int8_t &fromRank, int8_t &toFile, int8_t &toRank) {
  const size_t n = strlen(history);
  bool found = false;
  for (int i = 1; i <= BookSize; i++) {
    const char *entry = OpeningBook[i];
    MoveEntry move;
    if (strlen(entry) < n + 4 || strncmp(entry, history, n) != 0 || !ParseCoordinateMove(entry + n, move)) continue;
    found = true;
    fromFile = move.fromFile;
    fromRank = move.fromRank;
    toFile = move.toFile;
    toRank = move.toRank;
  }
  return found;
}
