// The browser page's PGN download: the record converted into a file the page then offers,
// with the games that do not read left out and counted.
// It is asked for while the game waits for a key, and the conversion replays the games on
// the engine's own state; so the game's position, its move table and the engine's node
// count are kept aside and put back, and the game's hooks are set aside meanwhile: the
// replays draw nothing, take no key and move no clock's stamp.
#include <cstdio>
#include <cstring>

#include "engine/engine.h"
#include "game/game.h"
#include "pgn/pgn.h"

namespace {

struct GameAside {
  GameSnapshot position;
  MoveEntry moves[MaxMoves + 1];  // the player's legal moves, generated when the entry began
  int16_t moveCount;
  int32_t nodeUnits, nodeHundreds;
  SearchHooks hooks;
};
GameAside aside;  // what the conversion leaves as it found it

void KeepGameAside() {
  SaveGame(aside.position);
  memcpy(aside.moves, MoveTable[1], sizeof aside.moves);
  aside.moveCount = MoveCount[1];
  aside.nodeUnits = NodeUnits;
  aside.nodeHundreds = NodeHundreds;
  aside.hooks = searchHooks;
  searchHooks = SearchHooks{};
}

void PutGameBack() {
  searchHooks = aside.hooks;
  NodeUnits = aside.nodeUnits;
  NodeHundreds = aside.nodeHundreds;
  MoveCount[1] = aside.moveCount;
  memcpy(MoveTable[1], aside.moves, sizeof aside.moves);
  RestoreGame(aside.position);
}

}  // namespace

// Returns the number of games left out of the PGN, each reported on stderr (the page's
// console) as vgachess-pgn reports it; -1 when no PGN could be written at all.
extern "C" int WebRecordAsPgn(const char *recordPath, const char *pgnPath) {
  FILE *out = fopen(pgnPath, "wb");
  if (!out) return -1;
  KeepGameAside();
  ConvertFile(recordPath, out);
  PutGameBack();
  return fclose(out) == 0 ? gamesSkipped : -1;
}
