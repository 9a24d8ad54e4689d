// The strength levels: the table and its Elo mapping, the depth each level stops at, the
// lesser moves kept within the level's loss bound, and full strength left as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/engine.h"
#include "platform/headless/headless.h"
#include "tests/chess_helpers.h"

namespace {

int16_t deepestIteration;
void NoteIteration(int16_t ended) {
  if (ended > deepestIteration) deepestIteration = ended;
}

// Searches on the headless clock, which does not move: only the depth ends a search.
class Strength : public ::testing::Test {
 protected:
  void SetUp() override {
    HeadlessReset();
    MaxIterationDepth = LastIteration;
    deepestIteration = 0;
    searchHooks = SearchHooks{};
    searchHooks.iterationEnded = NoteIteration;
  }
  void TearDown() override {
    StrengthLevel = 0;
    RandomRange = DefaultRandomRange;
    MaxIterationDepth = LastIteration;
    searchHooks = SearchHooks{};
    HeadlessReset();
  }
  // The chosen move's loss against the best root move, in centipawns.
  int Search() {
    MoveEntry move;
    int16_t score;
    ChooseComputerMove(sideToMove, plyCount, move, score, 3000);
    const bool white = sideToMove != 0;
    int best = NoScoreYetFor(white), chosen = 0;
    for (int r = 1; r <= MoveCount[1]; r++) {
      best = white ? std::max<int>(best, RootScore[r]) : std::min<int>(best, RootScore[r]);
      if (SameSquares(MoveTable[1][r], move)) chosen = RootScore[r];
    }
    return white ? best - chosen : chosen - best;
  }
};

const char *const Middlegame = "r1bq1rk1/pp2bppp/2n1pn2/3p4/2PP4/2N2N2/PP2BPPP/R1BQ1RK1 w - - 0 9";

}  // namespace

TEST_F(Strength, LevelsGrowStrongerAndAnEloSelectsTheNearestLevel) {
  for (int level = 2; level <= StrongestLevel; level++) {
    const StrengthSetting &weaker = StrengthLevels[level - 1], &stronger = StrengthLevels[level];
    EXPECT_LT(weaker.elo, stronger.elo) << level;
    EXPECT_LE(weaker.depthCap, stronger.depthCap) << level;
    const int between = (weaker.elo + stronger.elo) / 2;
    EXPECT_EQ(level - 1, LevelForElo(between - (weaker.elo + stronger.elo) % 2)) << "a tie goes to the weaker";
    EXPECT_EQ(level, LevelForElo(between + 1)) << level;
  }
  for (int level = 1; level <= StrongestLevel; level++) EXPECT_EQ(level, LevelForElo(StrengthLevels[level].elo));
  EXPECT_EQ(1, LevelForElo(-30000));
  EXPECT_EQ(StrongestLevel, LevelForElo(30000));
}

TEST_F(Strength, ALevelStopsAtItsDepthAndAShallowerLimitStillHolds) {
  for (int level = 1; level <= StrongestLevel; level++) {
    if (StrengthLevels[level].depthCap > 5) continue;  // deeper ones take long without a clock
    StrengthLevel = int16_t(level);
    LoadPosition(Middlegame);
    deepestIteration = 0;
    Search();
    EXPECT_EQ(StrengthLevels[level].depthCap, deepestIteration) << "level " << level;
  }
  StrengthLevel = StrongestLevel;
  MaxIterationDepth = 2;
  LoadPosition(Middlegame);
  deepestIteration = 0;
  Search();
  EXPECT_EQ(2, deepestIteration);
}

// Over many games' worth of moves, a level plays lesser moves, and none of them loses more
// than the level allows; a mate in one is never passed over.
TEST_F(Strength, LesserMovesStayWithinTheLevelsLossBound) {
  for (int level = 1; level <= StrongestLevel; level++) {
    if (StrengthLevels[level].depthCap > 5 || StrengthLevels[level].lesserPercent == 0) continue;
    StrengthLevel = int16_t(level);
    int lesser = 0;
    for (uint64_t seed = 1; seed <= 30; seed++) {
      RandomSeed(seed);
      LoadPosition(Middlegame);
      const int loss = Search();
      EXPECT_LE(loss, StrengthLevels[level].lossBound) << "level " << level << " seed " << seed;
      lesser += loss > 0;
      RandomSeed(seed);
      LoadPosition("6k1/5ppp/8/8/8/8/5PPP/R5K1 w - - 0 1");
      MoveEntry move;
      int16_t score;
      ChooseComputerMove(sideToMove, plyCount, move, score, 3000);
      EXPECT_GT(score, MateThreshold) << "level " << level << " seed " << seed << ": the back-rank mate";
    }
    EXPECT_GT(lesser, 0) << "level " << level;
  }
}

// A level leaves nothing behind: back at full strength, the search's figures are those of
// an engine that never played at a level.
TEST_F(Strength, FullStrengthIsTheUnchangedEngine) {
  RandomRange = 0;
  LoadPosition(Middlegame);
  MaxIterationDepth = 4;
  Search();
  const long nodes = 100L * NodeHundreds + NodeUnits;
  const MoveEntry first = MoveTable[1][1];
  StrengthLevel = 1;
  LoadPosition(Middlegame);
  Search();
  StrengthLevel = 0;
  RandomSeed(7);
  LoadPosition(Middlegame);
  Search();
  EXPECT_EQ(nodes, 100L * NodeHundreds + NodeUnits);
  EXPECT_TRUE(SameSquares(first, MoveTable[1][1]));
  EXPECT_EQ(4, deepestIteration);
}
