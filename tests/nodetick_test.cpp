// Node counting: the counters, the reports every hundred generations, the time check
// every 200 with its minute wrap and second reading, the budget from the second
// iteration on, and the stop poll. The headless backend's clock stands in for the real
// one; the hooks here only note what they are told.
#include <gtest/gtest.h>

#include <vector>

#include "engine/engine.h"
#include "game/game.h"
#include "platform/headless/headless.h"

namespace {

std::vector<int32_t> countsReported;
std::vector<TimeOfDay> referencesReported;
int polls;
bool stopAnswer;

void NoteCount(int32_t hundreds) { countsReported.push_back(hundreds); }
void NoteReference(const TimeOfDay &reference) { referencesReported.push_back(reference); }
bool AnswerPoll() {
  polls++;
  return stopAnswer;
}

class NodeTickTest : public ::testing::Test {
 protected:
  void SetUp() override {
    HeadlessReset();
    StartNewGame();
    NodeUnits = 0;
    NodeHundreds = 0;
    StopSearch = false;
    SearchElapsed = 0;
    SearchBudget = 30;
    IterationDepth = 2;
    timeCheckReference = GetTime();
    countsReported.clear();
    referencesReported.clear();
    polls = 0;
    stopAnswer = false;
    searchHooks = SearchHooks{};
  }
  void TearDown() override { searchHooks = SearchHooks{}; }

  static void Ticks(int count) {
    for (int i = 0; i < count; i++) NodeTick();
  }
  static void ReportToTheTest() {
    searchHooks.nodesCounted = NoteCount;
    searchHooks.timeChecked = NoteReference;
    searchHooks.shouldStop = AnswerPoll;
  }
};

TimeOfDay At(int hour, int minute, int second, int hundredths) {
  return {uint16_t(hour), uint16_t(minute), uint16_t(second), uint16_t(hundredths)};
}

}  // namespace

// Every generation counts one node; every hundredth reports the count, and the 200th also
// checks the time, asks the poll and reports the new reference, in that order.
TEST_F(NodeTickTest, CountsGenerationsAndChecksEvery200) {
  ReportToTheTest();
  for (int i = 1; i <= 99; i++) GenerateMoves(White, 1);
  EXPECT_EQ(99, NodeUnits);
  EXPECT_EQ(0, NodeHundreds);
  EXPECT_TRUE(countsReported.empty());
  GenerateMoves(White, 1);
  EXPECT_EQ(0, NodeUnits);
  EXPECT_EQ(1, NodeHundreds);
  EXPECT_EQ(std::vector<int32_t>{1}, countsReported);
  HeadlessAdvanceHundredths(7);
  for (int i = 101; i <= 199; i++) GenerateMoves(White, 1);
  EXPECT_EQ(0, SearchElapsed);
  EXPECT_EQ(0, polls);
  GenerateMoves(White, 1);
  EXPECT_EQ(2, NodeHundreds);
  EXPECT_EQ(7, SearchElapsed);
  EXPECT_EQ(1, polls);
  ASSERT_EQ(1u, referencesReported.size());
  EXPECT_EQ(timeCheckReference.hundredths, referencesReported[0].hundredths);
  for (int i = 201; i <= 2500; i++) GenerateMoves(Black, 2);
  EXPECT_EQ(25, NodeHundreds);
  ASSERT_EQ(25u, countsReported.size());
  for (int i = 0; i < 25; i++) EXPECT_EQ(i + 1, countsReported[size_t(i)]);
  EXPECT_EQ(12, polls);
  EXPECT_EQ(12u, referencesReported.size());
  EXPECT_FALSE(StopSearch);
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
    timeCheckReference = c.reference;
    HeadlessSetTime(c.now);
    Ticks(200);
    EXPECT_EQ(c.added, SearchElapsed) << c.reference.second << "." << c.reference.hundredths << " to " << c.now.second
                                      << "." << c.now.hundredths;
  }
}

// The second reading becomes the reference, so the time between the two readings
// is never counted; the reference reported is that second reading.
TEST_F(NodeTickTest, SecondReadingBecomesTheReference) {
  ReportToTheTest();
  timeCheckReference = At(12, 0, 58, 95);
  HeadlessSetTime(At(12, 1, 0, 10));
  HeadlessSetAutoAdvance(3);
  Ticks(200);
  EXPECT_EQ(115, SearchElapsed);
  EXPECT_EQ(10, NowTime.hundredths);
  EXPECT_EQ(13, timeCheckReference.hundredths);
  EXPECT_EQ(0, timeCheckReference.second);
  ASSERT_EQ(1u, referencesReported.size());
  EXPECT_EQ(13, referencesReported[0].hundredths);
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

// The poll stops even the first iteration, and only at a time check.
TEST_F(NodeTickTest, ThePollStopsTheSearch) {
  ReportToTheTest();
  IterationDepth = 1;
  stopAnswer = true;
  Ticks(199);
  EXPECT_FALSE(StopSearch);
  Ticks(1);
  EXPECT_TRUE(StopSearch);
  EXPECT_EQ(1, polls);
}
