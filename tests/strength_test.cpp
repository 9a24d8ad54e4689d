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
  // The level's move in `fen` with the random generator seeded with `seed`.
  MoveEntry Choose(uint64_t seed, const char *fen, int16_t &score) {
    RandomSeed(seed);
    LoadPosition(fen);
    MoveEntry move;
    ChooseComputerMove(sideToMove, plyCount, move, score, 3000);
    return move;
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
// than the level allows as the level sees the position (its RootScore).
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
    }
    EXPECT_GT(lesser, 0) << "level " << level;
  }
}

// clang-format off
struct MateInOne { const char *fen, *mate, *reason; };
const MateInOne MatesInOne[] = {
    {"6k1/5ppp/8/8/8/8/5PPP/R5K1 w - - 0 1", "a1a8", "a back-rank mate by a quiet move"},
    {"r1bqkb1r/pppp1ppp/2n2n2/4p2Q/2B1P3/8/PPPP1PPP/RNB1K1NR w KQkq - 4 4", "h5f7",
     "a mate that takes a pawn, which a beginner may overlook"},
    {"rnbqkbnr/pppp1ppp/8/4p3/6P1/5P2/PPPPP2P/RNBQKBNR b KQkq - 0 2", "d8h4", "Black mates"},
};
// clang-format on

// Whatever a level overlooks, its own mate in one is played, at every level and seed.
TEST_F(Strength, NoLevelPassesOverAMateInOne) {
  for (int level = 1; level <= StrongestLevel; level++) {
    if (StrengthLevels[level].depthCap > 5) continue;
    StrengthLevel = int16_t(level);
    for (const MateInOne &row : MatesInOne)
      for (uint64_t seed = 1; seed <= 30; seed++) {
        int16_t score;
        const MoveEntry move = Choose(seed, row.fen, score);
        EXPECT_EQ(MoveName(move), row.mate) << "level " << level << " seed " << seed << ": " << row.reason;
        EXPECT_GT(score, MateThreshold) << "level " << level << " seed " << seed << ": " << row.reason;
      }
  }
}

// Worth of a piece type for judging what is left hanging.
constexpr int Worth[7] = {0, 100, 9, 5, 3, 3, 1};

// Whether the side to move can take a piece (not a pawn) of the other side for profit: one
// that cannot be taken back, or with a cheaper piece.
bool CanWinAPiece() {
  LocateKings();
  GenerateMoves(sideToMove, 5);
  MoveEntry replies[MaxMoves + 1];
  const int count = MoveCount[5];
  for (int i = 1; i <= count; i++) replies[i] = MoveTable[5][i];
  for (int i = 1; i <= count; i++) {
    const MoveEntry &m = replies[i];
    const PieceCode target = board(m.toFile, m.toRank);
    if (target == 0 || PieceType(target) == Pawn) continue;
    if (Worth[PieceType(board(m.fromFile, m.fromRank))] < Worth[PieceType(target)]) return true;
    GameSnapshot saved;
    SaveGame(saved);
    ApplyGameMove(m.fromFile, m.fromRank, m.toFile, m.toRank, Queen);
    LocateKings();
    GenerateMoves(sideToMove, 6);
    bool retaken = false;
    for (int k = 1; k <= MoveCount[6]; k++)
      retaken |= MoveTable[6][k].toFile == m.toFile && MoveTable[6][k].toRank == m.toRank;
    RestoreGame(saved);
    if (!retaken) return true;
  }
  return false;
}

// clang-format off
struct Blunder { const char *fen, *reason; bool (*made)(const MoveEntry &move); };
const Blunder Blunders[] = {
    {"6k1/5ppp/8/8/3n4/8/5PPP/3R2K1 w - - 0 1", "the knight on d4 is free and not taken",
     [](const MoveEntry &move) { return MoveName(move) != "d1d4"; }},
    {"6k1/5ppp/8/3p4/4N3/8/5PPP/6K1 w - - 0 1", "the knight attacked by the pawn is left to it",
     [](const MoveEntry &) { return CanWinAPiece(); }},
    {"r1bqkb1r/pppp1ppp/2n5/4p3/2B1n3/5N2/PPPP1PPP/RNBQ1RK1 w kq - 0 5", "a piece left where it can be taken",
     [](const MoveEntry &) { return CanWinAPiece(); }},
};
// clang-format on

// The beginner levels now and then miss a free piece or leave one of theirs where it can be
// taken, as learners do; a level that overlooks nothing never does so in these positions.
TEST_F(Strength, BeginnersSometimesLeaveAPieceOrMissACapture) {
  for (const Blunder &row : Blunders) {
    for (int level : {1, 2, 3, 4}) {
      StrengthLevel = int16_t(level);
      int made = 0;
      for (uint64_t seed = 1; seed <= 100; seed++) {
        int16_t score;
        const MoveEntry move = Choose(seed, row.fen, score);
        PlayGameMove(MoveName(move).c_str());
        made += row.made(move);
      }
      if (StrengthLevels[level].overlookPercent > 0)
        EXPECT_GT(made, 0) << "level " << level << ": " << row.reason;
      else
        EXPECT_EQ(made, 0) << "level " << level << ": " << row.reason;
    }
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
