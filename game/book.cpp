// The opening book and the game's move history.
#include <cstring>

#include "game/game.h"

char OpeningBook[BookSize + 1][256];
char MoveHistory[256];

void CoordinateMove(int fromFile, int fromRank, int toFile, int toRank, char *out) {
  out[0] = char('a' + fromFile - 1);
  out[1] = char('0' + fromRank);
  out[2] = char('a' + toFile - 1);
  out[3] = char('0' + toRank);
  out[4] = 0;
}

void AppendToHistory(const char *coordinateMove) {
  size_t length = strlen(MoveHistory);
  if (length >= size_t(HistoryLimit)) return;
  memcpy(MoveHistory + length, coordinateMove, 4);
  MoveHistory[length + 4] = 0;
}
