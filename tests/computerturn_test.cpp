// The computer's turn on the headless backend: the book and the search, the blink, the
// special moves applied and redrawn, the record and the move list; and a whole run of
// the main loop with the computer playing both sides, read back byte for byte.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/headless/headless.h"
#include "play/play.h"
#include "tests/pixels.h"
#include "tests/record_files.h"

namespace {

constexpr int MarkColour = ColourLightMagenta;

std::vector<int> Tones() {
  std::vector<int> tones;
  for (int i = 0; i < HeadlessToneCount(); i++) tones.push_back(HeadlessToneHertz(i));
  return tones;
}

// A dot in the middle of the square's cell that only a redraw of the square removes.
void MarkSquare(int file, int rank) {
  const Cell cell = CellOfSquare(file, rank);
  PutPixel(CellRight(cell) - 25, CellBottom(cell) - 25, MarkColour);
}
bool IsMarked(int file, int rank) {
  const Cell cell = CellOfSquare(file, rank);
  return GetPixel(CellRight(cell) - 25, CellBottom(cell) - 25) == MarkColour;
}

// Every book entry the same line, so the shuffle cannot change what the computer plays.
void BookOfOneLine(const char *line) {
  for (int i = 1; i <= BookSize; i++) snprintf(OpeningBook[i], sizeof OpeningBook[i], "%s", line);
}

// Plays the first `plies` moves of a line at the game level, without the screen.
void PlayLine(const char *line, int plies) {
  for (int i = 0; i < plies; i++) {
    MoveEntry m;
    ASSERT_TRUE(ParseCoordinateMove(line + 4 * i, m));
    ApplyGameMove(m.fromFile, m.fromRank, m.toFile, m.toRank, Queen);
  }
}

// Each test runs the start-up in a fresh folder (5 minutes each, no bonus) and starts a game.
class ComputerMoves : public ::testing::Test {
 protected:
  ScratchFolder scratch;

  void SetUp() override {
    scratch.Enter();
    HeadlessReset();
    SetCloseHandler(nullptr);
    NodeUnits = NodeHundreds = 0;
    ASSERT_EQ(StartRunWithAnswers("5\n5\n0\n"), 0);
    NewGame();
    MoveHistory[0] = '\0';
    gameOver = false;
    SearchDisplay = false;
    snprintf(ScoreText, sizeof ScoreText, "book");
    HeadlessReset();
  }
  void TearDown() override {
    if (RecordIsOpen()) CloseRecord();
    scratch.Leave();
  }

  // A position of the search: the book has nothing, the clock allows 30 hundredths.
  static void SearchPosition(const char *fen) {
    char reason[100];
    ASSERT_TRUE(LoadFen(fen, reason, sizeof reason)) << reason;
    LocateKings();
    snprintf(MoveHistory, sizeof MoveHistory, "none");
    moveNumber = 0;
    computerRemaining = 900;
    HeadlessSetAutoAdvance(1);
  }
};

TEST_F(ComputerMoves, ABookLineThatCastlesMovesTheRook) {
  const char *line = BookLines[1];
  ASSERT_EQ(std::string(line, 60), "e2e4g8f6e4e5f6d5d2d4d7d6c2c4d5b6e5d6c7d6g1f3g7g6f1e2f8g7e1g1");
  BookOfOneLine(line);
  PlayLine(line, 14);
  playerIsWhite = false;
  for (int file : {5, 6, 7, 8}) MarkSquare(file, 1);
  ComputerTurn();
  EXPECT_EQ(board(7, 1), King);
  EXPECT_EQ(board(6, 1), Rook);
  EXPECT_EQ(board(8, 1), 0);
  EXPECT_EQ(board(5, 1), 0);
  for (int file : {5, 6, 7, 8}) EXPECT_FALSE(IsMarked(file, 1)) << file;
  EXPECT_TRUE(CastlingFlags.whiteKingMoved);
  EXPECT_FALSE(CastlingFlags.h1Touched);  // the king's move does not touch the corner
  EXPECT_EQ(plyCount, 15);
  EXPECT_EQ(sideToMove, Black);
  EXPECT_STREQ(BookText, "e1g1");
  EXPECT_EQ(std::string(MoveHistory), std::string(line, 60));
  EXPECT_EQ(RecentMovers[1], King);
  EXPECT_EQ(ReadRecord(), Header + "  8. Ke1-g1");
  EXPECT_STREQ(MoveList[MoveListLines], "  8. Ke1-g1");
}

TEST_F(ComputerMoves, TheBooksEnPassantRemovesThePawnAndIsACapture) {
  const char *line = BookLines[272];
  ASSERT_EQ(std::string(line, 60), "e2e4e7e5b1c3g8f6f2f4d7d5f4e5f6e4g1f3f8e7d2d4e8g8f1d3f7f5e5f6");
  BookOfOneLine(line);
  PlayLine(line, 14);
  ASSERT_EQ(board(6, 5), -Pawn);
  playerIsWhite = false;
  MarkSquare(6, 5);
  ComputerTurn();
  EXPECT_EQ(board(6, 6), Pawn);
  EXPECT_EQ(board(6, 5), 0);
  EXPECT_EQ(board(5, 5), 0);
  EXPECT_FALSE(IsMarked(6, 5));  // the taken pawn's square is redrawn
  EXPECT_EQ(EpFile[1], NoEpFile);
  EXPECT_EQ(ReadRecord(), Header + "  8.  e5xf6");
}

TEST_F(ComputerMoves, AfterABookMoveTheScoreTextShowsBookWhenTheAnalysisIsShown) {
  for (bool display : {false, true}) {
    SCOPED_TRACE(display);
    SetUp();
    BookOfOneLine("e2e4e7e5");
    playerIsWhite = false;
    SearchDisplay = display;
    ComputerTurn();
    EXPECT_STREQ(BookText, "e2e4");
    EXPECT_EQ(CountPixels(ScoreTextSpot.x, ScoreTextSpot.y, 16 * 4, 16, ColourBlue) > 0, display);
    TearDown();
  }
}

TEST_F(ComputerMoves, TheSearchPromotesToAQueenWithABlankLetter) {
  SearchPosition("7k/P7/8/8/8/8/8/K7 w - - 0 1");
  playerIsWhite = false;
  ComputerTurn();
  EXPECT_EQ(board(1, 8), Queen);
  EXPECT_EQ(board(1, 7), 0);
  EXPECT_EQ(ReadRecord(), Header + "  1.  a7-a8");
  EXPECT_STREQ(BookText, "");
}

// While the computer searches, the sign under the board shows that it thinks: its words
// all along, its dot blinking; it goes when the move is made.
TEST_F(ComputerMoves, TheThinkingSignShowsWhileTheSearchRuns) {
  SearchPosition("r1bqkb1r/pppp1ppp/2n2n2/4p3/2B1P3/5N2/PPPP1PPP/RNBQK2R w KQkq - 4 4");
  computerRemaining = 3000;  // a second's search
  playerIsWhite = false;
  static int polls, withWords, withDot;
  polls = withWords = withDot = 0;
  HeadlessSetKeyHooks(nullptr, [] {
    polls++;
    withWords += CountPixels(0, EndTextTop, ScreenWidth, ScreenHeight - EndTextTop, ColourLightGrey) > 0;
    withDot += CountPixels(0, EndTextTop, ScreenWidth, ScreenHeight - EndTextTop, ColourYellow) > 0;
  });
  ComputerTurn();
  HeadlessSetKeyHooks(nullptr, nullptr);
  EXPECT_GT(polls, 10);
  EXPECT_EQ(withWords, polls) << "the words stand while it searches";
  EXPECT_GT(withDot, 0);
  EXPECT_LT(withDot, polls) << "the dot blinks";
  EXPECT_EQ(CountPixels(0, 441, ScreenWidth, 39, ColourBlack), ScreenWidth * 39) << "the sign has gone";
}

TEST_F(ComputerMoves, ACaptureOnH8EndsBlacksShortCastling) {
  SearchPosition("4k2r/8/8/8/8/8/8/4K2R w Kk - 0 1");
  playerIsWhite = false;
  ASSERT_FALSE(CastlingFlags.h8Touched);
  ComputerTurn();
  EXPECT_EQ(board(8, 8), Rook);
  EXPECT_TRUE(CastlingFlags.h8Touched);
  EXPECT_TRUE(CastlingFlags.h1Touched);  // the rook left its corner too
  EXPECT_EQ(ReadRecord(), Header + "  1. Rh1xh8");
}

TEST_F(ComputerMoves, ABlackComputerWritesItsMoveWithTheLineEnd) {
  BookOfOneLine("e2e4e7e5");
  PlayLine("e2e4", 1);
  playerIsWhite = true;
  ComputerTurn();
  EXPECT_EQ(board(5, 5), -Pawn);
  EXPECT_EQ(moveNumber, 1);
  EXPECT_EQ(ReadRecord(), Header + "      e7-e5\r\n");
}

TEST_F(ComputerMoves, ABookMoveCostsOneHundredth) {
  BookOfOneLine("e2e4e7e5");
  playerIsWhite = false;
  bonusPerMove = 150;
  ChargePlayer();
  ComputerTurn();
  ChargeComputer();
  EXPECT_EQ(computerRemaining, 30000 - 1);
  EXPECT_EQ(playerRemaining, 30000 + 150);
  EXPECT_STREQ(computerClockText, "299.99");
  EXPECT_FALSE(gameOver);
}

// The rings 1, 2 and 3 pixels inside the cell's grid lines, on all four sides.
bool FrameRingsAre(Cell cell, int colour) {
  const int right = CellRight(cell), bottom = CellBottom(cell), left = right - 50, top = bottom - 50;
  for (int inset = 1; inset <= 3; inset++) {
    if (GetPixel(right - inset, bottom - 25) != colour || GetPixel(left + inset, bottom - 25) != colour ||
        GetPixel(right - 25, bottom - inset) != colour || GetPixel(right - 25, top + inset) != colour)
      return false;
  }
  return GetPixel(right - 4, bottom - 25) != colour && GetPixel(right, bottom - 25) != colour;
}

TEST_F(ComputerMoves, TheFramesStandOnTheMirroredCellsWhenTheBoardIsTurned) {
  for (bool bottom : {true, false}) {
    SCOPED_TRACE(bottom);
    whiteAtBottom = bottom;
    ClearFramebuffer();
    BlinkMove(MoveEntry{5, 2, 5, 4, Quiet});
    // e2 and e4: column 5 with White at the bottom, column 4 on the turned board.
    const Cell e2 = bottom ? Cell{5, 7} : Cell{4, 2};
    const Cell e4 = bottom ? Cell{5, 5} : Cell{4, 4};
    EXPECT_TRUE(FrameRingsAre(e2, ColourWhite));
    EXPECT_TRUE(FrameRingsAre(e4, ColourWhite));
    const Cell other = bottom ? Cell{4, 2} : Cell{5, 7};
    EXPECT_EQ(CountPixels(CellRight(other) - 49, CellBottom(other) - 49, 49, 49, ColourWhite), 0);
  }
}

TEST_F(ComputerMoves, TheBlinkBeepsOnlyWithTheSoundOn) {
  const struct {
    bool sound;
    std::vector<int> tones;
    int hundredths;
  } cases[] = {{true, {300, 0}, 75}, {false, {}, 60}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.sound);
    HeadlessReset();  // a still clock that moves one hundredth per rest of a wait
    soundOn = c.sound;
    BlinkMove(MoveEntry{7, 1, 6, 3, Quiet});
    TimeOfDay now = GetTime();
    EXPECT_EQ(Tones(), c.tones);
    EXPECT_EQ(now.second * 100 + now.hundredths, c.hundredths);
  }
}

// The main loop with the computer moving for both sides: F2 hands it the side to move
// each time. Line 272 up to its en-passant capture, a new game right after White's
// move, one more move by the computer as White, and Esc.
TEST_F(ComputerMoves, TheRecordOfARunIsExactAndTheNextRunAppends) {
  const std::string firstRun = Header +
                               "  1.  e2-e4      e7-e5\r\n"
                               "  2. Nb1-c3     Ng8-f6\r\n"
                               "  3.  f2-f4      d7-d5\r\n"
                               "  4.  f4xe5     Nf6xe4\r\n"
                               "  5. Ng1-f3     Bf8-e7\r\n"
                               "  6.  d2-d4     Ke8-g8\r\n"
                               "  7. Bf1-d3      f7-f5\r\n"
                               "  8.  e5xf6" +  // the next header's first line ends it with a blank
                               Header +
                               "  1.  e2-e4" + Trailer;
  std::string expected;
  for (int run = 1; run <= 2; run++) {
    SCOPED_TRACE(run);
    if (run == 2) {
      CloseRecord();
      ASSERT_EQ(StartRunWithAnswers("5\n5\n0\n"), 0);
    } else {
      CloseRecord();
      remove("weplayed.txt");
      OpenRecord(DefaultRecordPath);
    }
    HeadlessReset();
    HeadlessSetAutoAdvance(1);
    BookOfOneLine(BookLines[272]);
    std::vector<uint8_t> keys;
    for (int i = 0; i < 15; i++) keys.insert(keys.end(), {0, KeyF2});
    keys.insert(keys.end(), {0, KeyF1, 0, KeyF2, KeyEsc});
    HeadlessPushKeys(keys.data(), int(keys.size()));
    PlayGames();
    EndProgram();
    EXPECT_EQ(HeadlessPendingKeys(), 0);
    expected += firstRun;
    EXPECT_EQ(ReadRecord(), expected);
    EXPECT_STREQ(MoveList[MoveListLines], "  1.  e2-e4");
  }
}

}  // namespace
