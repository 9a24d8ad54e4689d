// The hint (F6): the player's position searched as the computer searches its own, at the
// game's level and for a short time at most, and the move it finds entered for the player
// as if the player had chosen it. The search draws nothing, takes no key and leaves the
// game's node count and time checks as they were, so the clocks see only the time it took
// (the player's thinking time, as any other).
#include "play/play.h"

static MoveEntry SearchForThePlayer() {
  const SearchHooks gameHooks = searchHooks;
  const NodeCounting gameCounting = KeepNodeCounting();
  searchHooks = SearchHooks{};
  MoveEntry move = {};
  int16_t score;
  ChooseComputerMove(sideToMove, plyCount, move, score, HintBudget);
  PutNodeCountingBack(gameCounting);
  searchHooks = gameHooks;
  return move;
}

void TakeHint() {
  const MoveEntry move = SearchForThePlayer();
  EnterSuggestedMove(Square{move.fromFile, move.fromRank}, Square{move.toFile, move.toRank});
}
