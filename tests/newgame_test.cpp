// The new game: everything the last game left cleared, the header written, the move list
// emptied, the standard position drawn square by square, the cursor on a1 in either
// orientation, the human given White.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "tests/chess_helpers.h"
#include "tests/game_fixture.h"
#include "tests/square_log.h"

namespace {

class NewGameTest : public GameOnScreen {};

std::string NameOfSquare(Square square) { return {char('a' + square.file - 1), char('0' + square.rank)}; }

int CountNonBlack(int left, int top, int width, int height) {
  int count = 0;
  for (int y = top; y < top + height; y++)
    for (int x = left; x < left + width; x++) count += GetPixel(x, y) != ColourBlack;
  return count;
}

// A game in the middle: the human on Black, moves made, the move list and the node count
// on the screen, the clocks run down, the cursor elsewhere.
void LeaveAGameBehind() {
  MoveHistory[0] = '\0';
  LoadPosition("r3k2r/ppp2ppp/2n5/3pP3/8/5N2/PPPP1PPP/R3K2R w KQkq d6 0 9");
  PlayGameMove("f3g5");
  PlayGameMove("c6e7");
  PlayGameMove("e1c1");
  for (int ply = 0; ply <= MaxPly + 1; ply++) EpFile[ply] = uint8_t(ply % 8 + 1);
  playerIsWhite = false;
  moveNumber = 12;
  snprintf(NodeText, sizeof NodeText, "1234 nodes");
  DrawTextAt(NodeTextSpot, ColourWhite, NodeText);
  AddMoveListLine(" 12. Ke1-c1");
  playerRemaining = -5;
  computerRemaining = 17;
  cursorColumn = 4;
  cursorRow = 6;
}

std::vector<std::string> StandardPositionInDrawingOrder() {
  std::vector<std::string> squares;
  const char *files[] = {"RP....pr", "NP....pn", "BP....pb", "QP....pq",
                         "KP....pk", "BP....pb", "NP....pn", "RP....pr"};
  for (int file = 1; file <= 8; file++)
    for (int rank = 1; rank <= 8; rank++) {
      std::string name = {char('a' + file - 1), char('0' + rank)};
      if (files[file - 1][rank - 1] != '.') name += files[file - 1][rank - 1];
      squares.push_back(name);
    }
  return squares;
}

TEST_F(NewGameTest, ClearsWhatTheLastGameLeft) {
  for (bool turned : {false, true}) {
    SCOPED_TRACE(turned ? "turned" : "White at the bottom");
    StartRun();
    whiteAtBottom = !turned;
    NewGame();
    LeaveAGameBehind();
    soundOn = false;
    gameOver = true;
    SquaresDrawn.clear();
    NewGame();

    EXPECT_EQ(ReadRecord(), Header + Header) << "a second header follows the first when no move was recorded";
    EXPECT_EQ(SquaresDrawn, StandardPositionInDrawingOrder());
    char fen[128];
    WriteFen(fen, sizeof fen);
    EXPECT_STREQ(fen, "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1");
    EXPECT_EQ(sideToMove, White);
    EXPECT_TRUE(playerIsWhite);
    EXPECT_EQ(NameOfSquare(SquareUnderCursor()), "a1");
    EXPECT_EQ(whiteKing.file * 10 + whiteKing.rank, 51);
    EXPECT_EQ(blackKing.file * 10 + blackKing.rank, 58);
    for (int ply = 1; ply <= MaxPly; ply++) EXPECT_EQ(EpFile[ply], NoEpFile) << ply;
    const CastlingFlagSet f = CastlingFlags;
    EXPECT_FALSE(f.whiteKingMoved || f.blackKingMoved || f.a1Touched || f.h1Touched || f.a8Touched || f.h8Touched);
    EXPECT_EQ(plyCount, 0);
    EXPECT_EQ(moveNumber, 0);
    for (int i = 1; i <= 8; i++) EXPECT_EQ(RecentMovers[i], 0) << i;
    for (int line = 1; line <= MoveListLines; line++) EXPECT_STREQ(MoveList[line], " ") << line;
    EXPECT_EQ(CountNonBlack(525, 50, 115, 15 * 25), 0) << "the move list erased";
    EXPECT_EQ(CountNonBlack(0, 250, 8 * int(strlen(NodeText)), 8), 0) << "the node count erased";
    EXPECT_EQ(playerRemaining, playerStart);
    EXPECT_EQ(computerRemaining, computerStart);
    EXPECT_STREQ(MoveHistory, "") << "the game's one reset empties the history";
    EXPECT_EQ(gameHistory.length, 0);
    // What a new game keeps, and what the main loop resets after it.
    EXPECT_EQ(whiteAtBottom, !turned);
    EXPECT_FALSE(soundOn);
    EXPECT_TRUE(gameOver);
  }
}

TEST_F(NewGameTest, TurnedTheCursorStartsInTheTopRightCellOnA1) {
  whiteAtBottom = false;
  NewGame();
  EXPECT_EQ(cursorColumn, 8);
  EXPECT_EQ(cursorRow, 8);
  const Cell cell = CursorCell();
  EXPECT_EQ(cell.column, 8);
  EXPECT_EQ(cell.row, 1);
  DrawCursor();
  EXPECT_EQ(GetPixel(520 - 2, 90 - 2), ColourWhite) << "the frame inside the top-right cell";
  EXPECT_EQ(GetPixel(520 - 46, 90 - 46), ColourDarkGrey) << "a1 is dark";
}

// After F2 the computer has White; F1 then gives White back to the human, whose first
// move the new game waits for.
TEST_F(NewGameTest, F1GivesTheHumanWhiteAgain) {
  PlayToTheEnd({0, KeyF2, 0, KeyF1, KeyEsc});
  EXPECT_TRUE(playerIsWhite);
  EXPECT_EQ(sideToMove, White);
  EXPECT_EQ(plyCount, 0);
}

}  // namespace
