// The search in the game: the analysis display that draws the engine's reports (the node
// count every 2,500 generations, the best move and score, the final texts), the keyboard
// as the stop poll, and the clocks' stamp that follows the search's time check. The hooks
// are the game's own (ConnectSearchToGame); the headless backend's clock and keys stand in.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/headless/headless.h"
#include "play/play.h"
#include "tests/chess_helpers.h"
#include "tests/pixels.h"

namespace {

TimeOfDay At(int hour, int minute, int second, int hundredths) {
  return {uint16_t(hour), uint16_t(minute), uint16_t(second), uint16_t(hundredths)};
}

class SearchInTheGame : public ::testing::Test {
 protected:
  void SetUp() override {
    HeadlessReset();
    ClearFramebuffer();
    StartNewGame();
    ConnectSearchToGame();
    NodeUnits = NodeHundreds = 0;
    NodeText[0] = ScoreText[0] = LineText[0] = CurrentMoveText[0] = 0;
    SearchDisplay = false;
    StopSearch = false;
    SearchElapsed = 0;
    SearchBudget = 30;
    IterationDepth = 2;
    timeCheckReference = GetTime();
    RandomRange = 0;
    MaxIterationDepth = LastIteration;
  }
  void TearDown() override {
    searchHooks = SearchHooks{};
    SearchDisplay = false;
    RandomRange = DefaultRandomRange;
    MaxIterationDepth = LastIteration;
    HeadlessReset();
  }
  static void Ticks(int count) {
    for (int i = 0; i < count; i++) NodeTick();
  }
  static MoveEntry Search(const char *fen, int depth, int16_t &score) {
    LoadPosition(fen);
    MaxIterationDepth = int16_t(depth);
    MoveEntry move{};
    ChooseComputerMove(sideToMove, plyCount, move, score, 3000);
    return move;
  }
};

const char *const Italian = "r1bqkb1r/pppp1ppp/2n2n2/4p3/2B1P3/5N2/PPPP1PPP/RNBQK2R w KQkq - 4 4";

}  // namespace

// The text is refreshed every 2,500 generations and drawn in colour 1 only while the
// display is on; the next refresh erases the old text by drawing it in colour 0, and the
// resting text size 2 is restored.
TEST_F(SearchInTheGame, TheNodeTextIsDrawnOnlyWithTheDisplayOnAndErasedAtTheNextRefresh) {
  static uint8_t expected[ScreenHeight][ScreenWidth];
  SetTextStyle(DefaultFont, HorizDir, 2);
  SetColor(ColourWhite);
  OutTextXY(300, 300, "W");
  memcpy(expected, Framebuffer, sizeof expected);
  ClearFramebuffer();
  SetTextStyle(DefaultFont, HorizDir, 1);
  Ticks(2499);
  EXPECT_STREQ("", NodeText);
  Ticks(1);
  EXPECT_STREQ("2500 nodes", NodeText);
  SetColor(ColourWhite);
  OutTextXY(300, 300, "W");
  EXPECT_EQ(0, memcmp(expected, Framebuffer, sizeof expected)) << "nothing visible, size 2 restored";

  SearchDisplay = true;
  ClearFramebuffer();
  Ticks(2500);
  EXPECT_STREQ("5000 nodes", NodeText);
  Ticks(2500);
  EXPECT_STREQ("7500 nodes", NodeText);
  memcpy(expected, Framebuffer, sizeof expected);
  ClearFramebuffer();
  SetTextStyle(DefaultFont, HorizDir, 1);
  SetColor(ColourBlue);
  OutTextXY(0, 250, "7500 nodes");
  ASSERT_GT(CountPixels(0, 250, 80, 8, ColourBlue), 50) << "the text is drawn in colour 1 at (0, 250)";
  EXPECT_EQ(0, memcmp(expected, Framebuffer, sizeof expected)) << "only the newest text is left";
  SetTextStyle(DefaultFont, HorizDir, 2);
}

// The poll takes one waiting byte at every time check: Space stops even the first
// iteration, any other byte is lost, and an extended key takes two polls.
TEST_F(SearchInTheGame, SpaceStopsTheSearchAndOtherKeysAreConsumed) {
  IterationDepth = 1;
  HeadlessPushText(" ");
  Ticks(199);
  EXPECT_FALSE(StopSearch);
  EXPECT_EQ(1, HeadlessPendingKeys());
  Ticks(1);
  EXPECT_TRUE(StopSearch);
  EXPECT_EQ(' ', LastKey);
  EXPECT_EQ(0, HeadlessPendingKeys());

  SetUp();
  const uint8_t keys[] = {'x', 0, 59};  // a letter, then F1 as an extended key
  HeadlessPushKeys(keys, 3);
  Ticks(200);
  EXPECT_EQ(2, HeadlessPendingKeys()) << "one byte per poll";
  Ticks(400);
  EXPECT_EQ(0, HeadlessPendingKeys()) << "an extended key takes two polls";
  EXPECT_EQ(59, LastKey);
  EXPECT_FALSE(StopSearch);

  SetUp();
  HeadlessPushText(" ");
  int16_t score;
  Search("r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1", 26, score);
  EXPECT_EQ(1, IterationDepth) << "the space bar stops the first iteration";
  EXPECT_TRUE(StopSearch);
  EXPECT_EQ(0, HeadlessPendingKeys());
}

// The human's thinking time starts where the search's time check measures from: at the
// start of a search, at every time check (its second reading), and at the end of the
// computer's turn, from which the time checks between searches measure in turn.
TEST_F(SearchInTheGame, TheClocksStampFollowsTheTimeCheck) {
  HeadlessSetTime(At(12, 0, 10, 0));
  computerRemaining = playerRemaining = 30000;
  SearchElapsed = 0;
  ChargeComputer();
  EXPECT_EQ(10, turnStart.second);
  EXPECT_EQ(10, timeCheckReference.second);
  HeadlessSetTime(At(12, 0, 12, 50));
  HeadlessSetAutoAdvance(3);
  Ticks(200);  // moves generated during the human's turn
  EXPECT_EQ(250, SearchElapsed) << "measured from the end of the computer's turn";
  EXPECT_EQ(12, turnStart.second);
  EXPECT_EQ(53, turnStart.hundredths) << "the second reading of the check";
  EXPECT_EQ(timeCheckReference.hundredths, turnStart.hundredths);

  HeadlessSetAutoAdvance(0);
  HeadlessSetTime(At(12, 0, 20, 7));
  int16_t score;
  Search("6k1/5ppp/8/8/8/8/5PPP/R5K1 w - - 0 1", 1, score);  // a few generations: no time check
  EXPECT_EQ(20, turnStart.second);
  EXPECT_EQ(7, turnStart.hundredths) << "the start of the search";
}

// With the display off the search only erases; with it on the line shows the reply the
// computer expects, the node text the whole count and the score the final score.
TEST_F(SearchInTheGame, TheSearchTextsAreDrawnOnlyWithTheDisplayOn) {
  int16_t score;
  Search(Italian, 4, score);
  for (int y = 0; y < ScreenHeight; y++)
    for (int x = 0; x < ScreenWidth; x++) ASSERT_EQ(0, Framebuffer[y][x]) << x << "," << y;

  SearchDisplay = true;
  Search(Italian, 4, score);
  EXPECT_EQ("..", std::string(LineText).substr(0, 2)) << "the line shows the expected reply";
  EXPECT_EQ(6u, strlen(LineText));
  EXPECT_STREQ(ReplyText, LineText + 2);
  EXPECT_EQ(std::to_string(100L * NodeHundreds + NodeUnits) + " nodes", NodeText);
  char expectedScore[32];
  FormatRootScore(score, expectedScore, sizeof expectedScore);
  EXPECT_STREQ(expectedScore, ScoreText);
  EXPECT_GT(CountPixels(5, 275, 16 * 10, 16, ColourBlue), 0);
  EXPECT_EQ(CountPixels(5, 262, 8 * 12, 8, ColourBlue), 0);

  // Qh5-f7 mates: the root's own mate.
  Search("r1bqkb1r/pppp1ppp/2n2n2/4p2Q/2B1P3/8/PPPP1PPP/RNB1K1NR w KQkq - 4 4", 26, score);
  EXPECT_STREQ("MATE!", ScoreText);
}

TEST_F(SearchInTheGame, ScoreTexts) {
  struct TextCase {
    int score;
    const char *text;
  };
  const TextCase cases[] = {{10000, "MATE!"},   {9998, "Mate 2"}, {9996, "Mate 3"}, {-9999, "-Mate 1"},
                            {-9997, "-Mate 2"}, {35, "0.35"},     {-120, "-1.20"},  {0, "0.00"},
                            {-5, "-0.05"},      {1234, "12.34"}};
  for (const TextCase &c : cases) {
    char text[32];
    FormatFinalScore(int16_t(c.score), text, sizeof text);
    EXPECT_STREQ(c.text, text) << c.score;
  }
}
