// The game's history: a key for every position reached (the same position by another
// road has the same key; the side to move, the castling rights and a capturable
// en-passant pawn tell positions apart), repetitions, taking moves back by replaying from
// the start (the standard one or a FEN's), the history in a snapshot, and a game longer
// than the history holds.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "game/game.h"
#include "platform/headless/headless.h"
#include "tests/chess_helpers.h"

namespace {

void PlayMoves(const std::vector<const char *> &moves) {
  for (const char *move : moves) PlayGameMove(move);
}

std::string Fen() {
  char fen[128];
  WriteFen(fen, sizeof fen);
  return fen;
}

// Everything a take-back must put back, beside the board and flags the FEN shows.
std::string GameState() {
  char text[512];
  int n = snprintf(text, sizeof text, "%s | %s | %d %d %d | kings %d%d %d%d | kept %d |", Fen().c_str(), MoveHistory,
                   moveNumber, plyCount, HalfMoveClock, whiteKing.file, whiteKing.rank, blackKing.file, blackKing.rank,
                   gameHistory.length);
  for (int i = 1; i <= 8; i++) n += snprintf(text + n, sizeof text - size_t(n), " %d", RecentMovers[i]);
  for (int ply = 0; ply <= MaxPly + 1; ply++) n += snprintf(text + n, sizeof text - size_t(n), " %d", EpFile[ply]);
  return text;
}

class History : public ::testing::Test {
 protected:
  void SetUp() override {
    HeadlessReset();
    StartNewGame();
  }
};

}  // namespace

// A game, from the standard position (fen nullptr) or a FEN, and the moves played from it.
struct Road {
  const char *fen;
  std::vector<const char *> moves;
};

void Travel(const Road &road) {
  if (road.fen) {
    LoadPosition(road.fen);
  } else {
    StartNewGame();
  }
  PlayMoves(road.moves);
}

TEST_F(History, KeysTellPositionsApart) {
  struct KeyCase {
    const char *why;
    Road first, second;  // to the same board
    bool sameSide, same;
  };
  const char *const afterE4 = "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq ";
  const std::string withoutPawn = std::string(afterE4) + "e3 0 1", withoutPawnNoFile = std::string(afterE4) + "- 0 1";
  const char *const besideD4 = "rnbqkbnr/ppp1pppp/8/8/3pP3/8/PPPP1PPP/RNBQKBNR b KQkq ";
  const std::string withPawn = std::string(besideD4) + "e3 0 3", withPawnNoFile = std::string(besideD4) + "- 0 3";
  // clang-format off
  const KeyCase cases[] = {
      {"another move order, the same position", {nullptr, {"g1f3", "g8f6", "b1c3"}},
       {nullptr, {"b1c3", "g8f6", "g1f3"}}, true, true},
      {"the knights back home: the start again", {nullptr, {}}, {nullptr, {"g1f3", "g8f6", "f3g1", "f6g8"}}, true, true},
      {"the same board with the other side to move", {nullptr, {"e2e4", "e7e5"}},
       {nullptr, {"e2e3", "e7e5", "e3e4"}}, false, false},
      {"a king that went and came back has lost castling", {nullptr, {"e2e4", "e7e5"}},
       {nullptr, {"e2e4", "e7e5", "e1e2", "e8e7", "e2e1", "e7e8"}}, true, false},
      {"an en-passant file that no pawn can use counts for nothing", {withoutPawn.c_str(), {}},
       {withoutPawnNoFile.c_str(), {}}, true, true},
      {"a pawn beside the double step could take it", {withPawn.c_str(), {}}, {withPawnNoFile.c_str(), {}}, true, false},
      {"the game's own double step beside a pawn", {nullptr, {"d2d4", "e7e5", "d4d5", "c7c5"}},
       {nullptr, {"d2d4", "c7c5", "d4d5", "e7e5", "g1f3", "g8f6", "f3g1", "f6g8"}}, true, false},
  };
  // clang-format on
  for (const KeyCase &c : cases) {
    SCOPED_TRACE(c.why);
    Travel(c.first);
    const uint64_t first = PositionKey();
    const std::string firstBoard = Fen().substr(0, Fen().find(' '));
    const Side firstSide = sideToMove;
    Travel(c.second);
    EXPECT_EQ(PositionKey() == first, c.same) << Fen();
    EXPECT_EQ(Fen().substr(0, Fen().find(' ')), firstBoard) << "the boards are alike";
    EXPECT_EQ(sideToMove == firstSide, c.sameSide);
    EXPECT_EQ(gameHistory.keys[gameHistory.length], PositionKey()) << "the position reached is kept";
  }
}

TEST_F(History, ARepeatedPositionIsCountedEachTime) {
  EXPECT_EQ(1, TimesReached());
  const std::vector<const char *> shuffle = {"g1f3", "g8f6", "f3g1", "f6g8"};
  PlayMoves(shuffle);
  EXPECT_EQ(2, TimesReached());
  PlayGameMove("g1f3");
  EXPECT_EQ(2, TimesReached()) << "after Nf3 the second time";
  PlayMoves({"g8f6", "f3g1", "f6g8"});
  EXPECT_EQ(3, TimesReached()) << "the start position a third time";
  PlayGameMove("e2e4");
  EXPECT_EQ(1, TimesReached());
}

// Every take-back gives exactly the game as it stood then, whatever the moves did.
TEST_F(History, TakingMovesBackReplaysTheGameFromItsStart) {
  // Castling both ways, an en-passant capture, a capture, a promotion to a knight.
  const std::vector<const char *> game = {"e2e4", "d7d5", "e4e5", "f7f5", "e5f6", "g8f6", "g1f3",
                                          "b8c6", "f1e2", "c8e6", "e1g1", "d8d7", "b2b4", "e8c8",
                                          "b4b5", "g7g5", "b5c6", "g5g4", "c6b7", "c8b8", "b7a8n"};
  std::vector<std::string> states = {GameState()};
  for (size_t i = 0; i < game.size(); i++) {
    PlayGameMove(game[i]);
    if (i + 1 == game.size()) {
      ASSERT_EQ(board(1, 8), Knight);
    }
    states.push_back(GameState());
  }
  for (int count = 0; count <= int(game.size()); count++) {
    SCOPED_TRACE(count);
    StartNewGame();
    PlayMoves(game);
    ASSERT_TRUE(TakeBackMoves(count));
    EXPECT_EQ(GameState(), states[game.size() - size_t(count)]);
  }
  EXPECT_FALSE(TakeBackMoves(1)) << "nothing before the start";
  EXPECT_EQ(GameState(), states[0]);
}

TEST_F(History, AGameFromAFenTakesBackToTheFen) {
  LoadPosition("r3k2r/ppp2ppp/2n5/3pP3/8/5N2/PPPP1PPP/R3K2R w KQkq d6 0 9");
  const std::string loaded = GameState();
  EXPECT_EQ(8, moveNumber) << "White's moves before the ninth";
  PlayMoves({"e5d6", "e8c8", "e1g1"});
  EXPECT_FALSE(TakeBackMoves(4));
  ASSERT_TRUE(TakeBackMoves(3));
  EXPECT_EQ(GameState(), loaded);
}

// A snapshot holds the history too: what is tried after it leaves no trace.
TEST_F(History, ASnapshotPutsTheHistoryBack) {
  PlayMoves({"e2e4", "e7e5"});
  const std::string before = GameState();
  static GameSnapshot saved;
  SaveGame(saved);
  StartNewGame();
  PlayMoves({"d2d4", "d7d5", "c2c4"});
  RestoreGame(saved);
  EXPECT_EQ(GameState(), before);
  ASSERT_TRUE(TakeBackMoves(1));
  EXPECT_STREQ("e2e4", MoveHistory);
}

// Past its capacity the game goes on and its counters count, but the history keeps only
// its first moves: no take-back, and the later positions are compared with the kept ones.
TEST_F(History, AGameLongerThanTheHistoryGoesOn) {
  const std::vector<const char *> shuffle = {"g1f3", "g8f6", "f3g1", "f6g8"};
  for (int i = 0; i < HistoryCapacity / 4; i++) PlayMoves(shuffle);
  EXPECT_TRUE(gameHistory.complete);
  EXPECT_EQ(HistoryCapacity, gameHistory.length);
  EXPECT_EQ(HistoryCapacity / 4 + 1, TimesReached());
  PlayMoves(shuffle);
  EXPECT_FALSE(gameHistory.complete);
  EXPECT_EQ(HistoryCapacity, gameHistory.length);
  EXPECT_EQ(HistoryCapacity + 4, plyCount);
  EXPECT_EQ(HistoryCapacity / 4 + 2, TimesReached());
  EXPECT_FALSE(TakeBackMoves(1));
  EXPECT_EQ(HistoryCapacity + 4, plyCount) << "nothing was taken back";
  EXPECT_EQ(size_t(HistoryLimit), strlen(MoveHistory)) << "the book's history stops at its own limit";
}
