// The engine's reports in the game: the analysis display draws them, the clocks' stamp
// follows the search's time check, and the keyboard is the stop poll. They are set for the
// whole run, since moves are generated (and counted, timed and polled) at the game level
// too: by the end-of-game checks and the move entry.
#include "play/play.h"

uint8_t LastKey;

// A waiting key is taken, one byte at a time; Space stops the search and any other byte is
// lost (an extended key takes two polls).
static bool SpaceStopsTheSearch() {
  if (!KeyPressed()) return false;
  LastKey = ReadKey();
  return LastKey == KeySpace;
}

// The human's thinking time is counted from the latest time check, as the search's own
// time is. While the computer thinks, its sign blinks on.
static void FollowTimeCheck(const TimeOfDay &reference) {
  turnStart = reference;
  BlinkThinkingSign();
}

static void StartSearch(int16_t rootMoves, const TimeOfDay &reference) {
  turnStart = reference;
  StartSearchTexts(rootMoves);
}

void ConnectSearchToGame() {
  searchHooks = SearchHooks{};
  searchHooks.nodesCounted = ShowNodeCount;
  searchHooks.timeChecked = FollowTimeCheck;
  searchHooks.shouldStop = SpaceStopsTheSearch;
  searchHooks.searchStarted = StartSearch;
  searchHooks.rootMoveInHand = ShowRootMoveInHand;
  searchHooks.newBest = ShowNewBest;
  searchHooks.searchEnded = FinishSearchTexts;
}
