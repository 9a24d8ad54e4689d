// The hint (F6): the player's position searched silently, its move standing as if the
// player had chosen it, played by Enter, changed by the cursor keys, cancelled by any
// other key; and through the game loops.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "tests/chess_helpers.h"
#include "tests/game_fixture.h"

namespace {

bool HasCursor(Cell cell) { return RingColours(cell, 2) == std::set<int>{ColourWhite}; }
bool HasMarker(Cell cell) { return RingColours(cell, 5) == std::set<int>{ColourLightRed}; }

std::string NameOf(Square square) { return {char('a' + square.file - 1), char('0' + square.rank)}; }

void DrawAllSquares() {
  for (int file = 1; file <= 8; file++)
    for (int rank = 1; rank <= 8; rank++) DrawSquare(file, rank, board(file, rank));
}

// White mates in one with Ra1-a8; every level sees a mate in one it gives.
const char *const BackRankMate = "6k1/5ppp/8/8/8/8/8/R3K3 w - - 0 1";

class Hint : public GameOnScreen {
 protected:
  // The position on the screen with the cursor frame on h1, as the main loop leaves it
  // before it reads F6.
  static void SetUpPosition(const char *fen, bool turned) {
    StartGame();
    whiteAtBottom = !turned;
    LoadPosition(fen);
    DrawAllSquares();
    PlaceCursorOn(8, 1);
    DrawCursor();
  }

  static void PressF6(const std::vector<uint8_t> &keysAfter) {
    commandKey = KeyF6;
    PushKeys(keysAfter);
    TakeHint();
    EXPECT_EQ(HeadlessPendingKeys(), 0);
  }
};

TEST_F(Hint, TheMoveFoundStandsAsIfThePlayerHadChosenIt) {
  for (const bool turned : {false, true}) {
    SCOPED_TRACE(turned ? "turned" : "White at the bottom");
    SetUpPosition(BackRankMate, turned);
    const Cell a1 = CellOfSquare(1, 1), a8 = CellOfSquare(1, 8), h1 = CellOfSquare(8, 1);
    bool shown = false;
    KeyCheckpoint = [&] {
      shown = true;
      EXPECT_TRUE(HasMarker(a1)) << "the from-square marked";
      EXPECT_FALSE(HasCursor(a1));
      EXPECT_TRUE(HasCursor(a8)) << "the cursor on the to-square";
      EXPECT_FALSE(HasCursor(h1)) << "the cursor has left its square";
      PushKeys({KeyEnter});
    };
    PressF6({});
    EXPECT_TRUE(shown);
    EXPECT_EQ(board(1, 8), Rook);
    EXPECT_EQ(sideToMove, Black);
    EndOfGameCheck();
    EXPECT_EQ(gameEnd, WhiteMates);
  }
}

// After the hint the keys act as on a chosen to-square, but a key outside the entry's keys
// cancels the move instead of playing it.
TEST_F(Hint, EnterPlaysTheCursorKeysChangeAnyOtherKeyCancels) {
  struct KeysCase {
    std::vector<uint8_t> keys;
    const char *rookAfter;  // where the rook from a1 stands
    const char *cursorAfter;
    uint8_t keyAfter;  // commandKey
  };
  const KeysCase cases[] = {
      {{KeyEnter}, "a8", "a8", KeyEnter},
      {{KeyDown, KeyEnter}, "a7", "a7", KeyEnter},       // another to-square
      {{KeyRight, KeyEnter}, "a1", "h1", KeyEnter},      // b8 is no move: refused, the cursor back
      {{KeyEsc}, "a1", "h1", 'z'},                       // cancelled, and Esc does nothing else
      {{'@'}, "a1", "h1", 'z'},                          // any other key cancels
      {{KeyDown, KeyExtended, KeyF1}, "a1", "h1", 'z'},  // also after a step
      {{KeyExtended, KeyF6}, "a1", "h1", 'z'},           // F6 again too
  };
  for (const KeysCase &c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.keys));
    SetUpPosition(BackRankMate, false);
    PressF6(c.keys);
    const int file = c.rookAfter[0] - 'a' + 1, rank = c.rookAfter[1] - '0';
    EXPECT_EQ(board(file, rank), Rook);
    EXPECT_EQ(NameOf(SquareUnderCursor()), c.cursorAfter);
    EXPECT_EQ(commandKey, c.keyAfter);
    EXPECT_FALSE(HasMarker(CellOfSquare(1, 1))) << "the marker has gone";
    EXPECT_EQ(sideToMove, strcmp(c.rookAfter, "a1") == 0 ? White : Black);
  }
}

// The search of a hint draws nothing (the analysis display on), takes no key, keeps the
// game's node count and time checks, and stops within its budget: cancelled, it leaves the
// screen and the clocks' reckoning as they were, having only taken the time it took.
TEST_F(Hint, TheSearchLeavesNoTrace) {
  StartGame();
  SearchDisplay = true;
  DrawSearchTexts(ColourBlue);
  DrawCursor();
  NodeUnits = 42;
  NodeHundreds = 7;
  SearchElapsed = 123;
  const TimeOfDay reference = timeCheckReference, started = turnStart;
  const int32_t player = playerRemaining, computer = computerRemaining;
  static uint8_t before[ScreenHeight][ScreenWidth];
  memcpy(before, Framebuffer, sizeof before);
  const int64_t clockBefore = MonotonicMs();
  PressF6({KeyEsc});
  // Each time check reads the fake clock twice, which moves at every reading, and counts
  // the time since the last check's second reading: half of the time that passes here.
  EXPECT_LE(MonotonicMs() - clockBefore, 2 * 10 * (HintBudget + 10)) << "searched beyond its budget";
  DrawCursor();  // as the main loop does before the next key
  EXPECT_EQ(memcmp(before, Framebuffer, sizeof before), 0) << "the hint left something on the screen";
  EXPECT_EQ(NodeUnits, 43) << "only the entry's own generation is counted, as every entry's is";
  EXPECT_EQ(NodeHundreds, 7);
  EXPECT_EQ(SearchElapsed, 123);
  EXPECT_EQ(memcmp(&timeCheckReference, &reference, sizeof reference), 0);
  EXPECT_EQ(memcmp(&turnStart, &started, sizeof started), 0) << "the player's thinking time goes on";
  EXPECT_EQ(playerRemaining, player);
  EXPECT_EQ(computerRemaining, computer);
  EXPECT_NE(searchHooks.shouldStop, nullptr) << "the game's hooks are back";
}

// Through the loops, from the start: F6 then Enter plays the hint (a legal move, which the
// computer answers); F6 then Esc cancels, and a second Esc quits.
TEST_F(Hint, TakenOrCancelledInTheGame) {
  KeyCheckpoint = [] { PushKeys({KeyEsc}); };  // after the reply: a search would lose a key typed ahead
  PlayToTheEnd({KeyExtended, KeyF6, KeyEnter});
  const std::string record = ReadRecord();
  ASSERT_GT(record.size(), Header.size() + 11) << record;
  const std::string first = record.substr(Header.size() + 6, 5);  // "e2-e4"
  StartNewGame();
  GenerateMoves(White, 1);
  const std::string move = first.substr(0, 2) + first.substr(3, 2);
  EXPECT_NE(IndexInTable(1, move.c_str()), 0) << record;
  EXPECT_EQ(record.substr(Header.size() + 22, 2), "\r\n") << "the computer replied";

  StartRun();
  PlayToTheEnd({KeyExtended, KeyF6, KeyEsc, KeyEsc});
  EXPECT_EQ(ReadRecord(), Header + Trailer);
}

}  // namespace
