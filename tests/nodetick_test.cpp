// Node counting: the counters, the node text every 2,500 generations, the time check
// every 200 with its minute wrap and second reading, the budget from the second
// iteration on, and the keyboard poll. The headless backend's clock and key queue
// stand in for the real ones.
#include <gtest/gtest.h>

#include <cstring>

#include "engine/engine.h"
#include "platform/headless/headless.h"

namespace {

class NodeTickTest : public ::testing::Test {
 protected:
  void SetUp() override {
    HeadlessReset();
    ClearFramebuffer();
    SetStartPosition();
    NodeUnits = 0;
    NodeHundreds = 0;
    NodeText[0] = 0;
    SearchDisplay = false;
    StopSearch = false;
    SearchElapsed = 0;
    SearchBudget = 30;
    IterationDepth = 2;
    turnStart = GetTime();
  }

  static void Ticks(int count) {
    for (int i = 0; i < count; i++) NodeTick();
  }
};

TimeOfDay At(int hour, int minute, int second, int hundredths) {
  return {uint16_t(hour), uint16_t(minute), uint16_t(second), uint16_t(hundredths)};
}

}  // namespace

// Every generation counts one node; the 200th also checks the time and polls the keys.
TEST_F(NodeTickTest, CountsGenerationsAndChecksEvery200) {
  HeadlessPushText("a");
  for (int i = 1; i <= 99; i++) GenerateMoves(White, 1);
  EXPECT_EQ(99, NodeUnits);
  EXPECT_EQ(0, NodeHundreds);
  GenerateMoves(White, 1);
  EXPECT_EQ(0, NodeUnits);
  EXPECT_EQ(1, NodeHundreds);
  HeadlessAdvanceHundredths(7);
  for (int i = 101; i <= 199; i++) GenerateMoves(White, 1);
  EXPECT_EQ(0, SearchElapsed);
  EXPECT_EQ(1, HeadlessPendingKeys());
  GenerateMoves(White, 1);
  EXPECT_EQ(2, NodeHundreds);
  EXPECT_EQ(7, SearchElapsed);
  EXPECT_EQ(0, HeadlessPendingKeys());
  EXPECT_EQ('a', LastKey);
  for (int i = 201; i <= 2499; i++) GenerateMoves(Black, 2);
  EXPECT_STREQ("", NodeText);
  GenerateMoves(White, 1);
  EXPECT_STREQ("2500 nodes", NodeText);
  EXPECT_EQ(25, NodeHundreds);
}

// The text is drawn in colour 1 only while the display is on; the next refresh erases
// the old text by drawing it in colour 0, and the resting text size 2 is restored.
TEST_F(NodeTickTest, NodeTextIsDrawnOnlyWithTheDisplayOnAndErasedAtTheNextRefresh) {
  static uint8_t expected[ScreenHeight][ScreenWidth];
  SetTextStyle(DefaultFont, HorizDir, 2);
  SetColor(ColourWhite);
  OutTextXY(300, 300, "W");
  memcpy(expected, Framebuffer, sizeof expected);
  ClearFramebuffer();
  SetTextStyle(DefaultFont, HorizDir, 1);
  Ticks(2500);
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
  int lit = 0;
  for (int y = 250; y < 258; y++)
    for (int x = 0; x < 80; x++) lit += GetPixel(x, y) == ColourBlue;
  ASSERT_GT(lit, 50) << "the text is drawn in colour 1 at (0, 250)";
  EXPECT_EQ(0, memcmp(expected, Framebuffer, sizeof expected)) << "only the newest text is left";
  SetTextStyle(DefaultFont, HorizDir, 2);
}

// Seconds and hundredths only: a turned minute adds 60 seconds, whole minutes are lost.
TEST_F(NodeTickTest, TimeCheckUsesSecondsAndHundredths) {
  struct Case {
    TimeOfDay reference, now;
    int32_t added;
  } cases[] = {
      {At(12, 0, 58, 95), At(12, 1, 0, 10), 115},  {At(12, 0, 10, 0), At(12, 0, 20, 50), 1050},
      {At(12, 0, 10, 0), At(12, 5, 20, 50), 1050}, {At(12, 0, 30, 0), At(12, 1, 30, 0), 0},
      {At(23, 59, 59, 99), At(0, 0, 0, 1), 2},
  };
  for (const Case &c : cases) {
    SetUp();
    turnStart = c.reference;
    HeadlessSetTime(c.now);
    Ticks(200);
    EXPECT_EQ(c.added, SearchElapsed) << c.reference.second << "." << c.reference.hundredths << " to " << c.now.second
                                      << "." << c.now.hundredths;
  }
}

// The second reading becomes the reference, so the time between the two readings
// is never counted.
TEST_F(NodeTickTest, SecondReadingBecomesTheReference) {
  turnStart = At(12, 0, 58, 95);
  HeadlessSetTime(At(12, 1, 0, 10));
  HeadlessSetAutoAdvance(3);
  Ticks(200);
  EXPECT_EQ(115, SearchElapsed);
  EXPECT_EQ(10, NowTime.hundredths);
  EXPECT_EQ(13, turnStart.hundredths);
  EXPECT_EQ(0, turnStart.second);
  Ticks(200);
  EXPECT_EQ(118, SearchElapsed) << "3 of the 6 hundredths fell between the two readings";
}

TEST_F(NodeTickTest, BudgetStopsOnlyFromTheSecondIteration) {
  IterationDepth = 1;
  for (int check = 0; check < 100; check++) {
    HeadlessAdvanceHundredths(10);
    Ticks(200);
  }
  EXPECT_EQ(1000, SearchElapsed);
  EXPECT_FALSE(StopSearch) << "the first iteration is never stopped by time";

  SetUp();
  HeadlessAdvanceHundredths(10);
  Ticks(200);
  HeadlessAdvanceHundredths(10);
  Ticks(200);
  EXPECT_EQ(20, SearchElapsed);
  EXPECT_FALSE(StopSearch);
  HeadlessAdvanceHundredths(10);
  Ticks(199);
  EXPECT_FALSE(StopSearch) << "only a time check can stop";
  Ticks(1);
  EXPECT_EQ(30, SearchElapsed);
  EXPECT_TRUE(StopSearch) << "elapsed reaches the budget";
}

TEST_F(NodeTickTest, SpaceStopsTheSearchAndOtherKeysAreConsumed) {
  IterationDepth = 1;
  HeadlessPushText(" ");
  Ticks(199);
  EXPECT_FALSE(StopSearch);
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
}
