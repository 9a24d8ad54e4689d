// The end of a game explained: each way a game ends found in positions played at the game
// level, its text under the board and its console line; the draws only with --draws, the
// same positions playing on without; and the texts under the board kept to the strip the
// rest of the screen leaves empty.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "tests/chess_helpers.h"
#include "tests/child_process.h"
#include "tests/game_fixture.h"

namespace {

// The strip under the board: nothing of the rest of the screen reaches it.
constexpr int StripTop = 441;

using Screen = std::vector<uint8_t>;
Screen Pixels() { return Screen(&Framebuffer[0][0], &Framebuffer[0][0] + ScreenWidth * ScreenHeight); }

// The screen as `draw` leaves a black one.
Screen DrawnAlone(void (*draw)()) {
  const Screen saved = Pixels();
  ClearFramebuffer();
  draw();
  const Screen drawn = Pixels();
  memcpy(Framebuffer, saved.data(), saved.size());
  return drawn;
}

const char *endText;  // for DrawExpectedEnd
void DrawExpectedEnd() { DrawEndText(endText, ColourYellow); }

Screen Strip(const Screen &screen) { return Screen(screen.begin() + StripTop * ScreenWidth, screen.end()); }

class GameEnds : public GameOnScreen {};

TEST_F(GameEnds, EachEndItsWords) {
  struct EndCase {
    const char *fen;    // nullptr: the start position
    const char *moves;  // played at the game level, both sides
    bool draws;         // --draws
    int32_t player, computer;
    const char *words;  // under the board and on the console; nullptr: the game plays on
    bool playerIsBlack = false;
  };
  // clang-format off
  const EndCase cases[] = {
      {nullptr, "f2f3 e7e5 g2g4 d8h4", false, 100, 100, "Black mates"},
      {nullptr, "e2e4 f7f6 d2d4 g7g5 d1h5", false, 100, 100, "White mates"},
      {"7k/8/6Q1/8/8/8/8/K7 w - - 0 1", "g6f7", false, 100, 100, "Stalemate"},
      {nullptr, "e2e4 e7e5", false, -1, 100, "White's flag fell"},             // the player's, who plays White
      {nullptr, "e2e4 e7e5", false, 100, -1, "Black's flag fell"},             // the computer's
      {nullptr, "e2e4 e7e5", false, -1, 100, "Black's flag fell", true},  // the player's, who plays Black
      {nullptr, "e2e4 e7e5", false, -1, -1, "White's flag fell"},              // the player's falls first
      {nullptr, "f2f3 e7e5 g2g4 d8h4", false, -1, 100, "White's flag fell"},   // before the mate is looked for
      // the start reached the third time: a draw with --draws, play goes on without
      {nullptr, "g1f3 g8f6 f3g1 f6g8 g1f3 g8f6 f3g1 f6g8", true, 100, 100, "Draw by repetition"},
      {nullptr, "g1f3 g8f6 f3g1 f6g8 g1f3 g8f6 f3g1 f6g8", false, 100, 100, nullptr},
      {nullptr, "g1f3 g8f6 f3g1 f6g8 g1f3 g8f6 f3g1", true, 100, 100, nullptr},  // twice is not yet
      // the hundredth half-move without a capture or a pawn move
      {"4k3/8/8/8/8/8/R7/4K3 w - - 99 60", "a2b2", true, 100, 100, "Draw by the fifty-move rule"},
      {"4k3/8/8/8/8/8/R7/4K3 w - - 98 60", "a2b2", true, 100, 100, nullptr},
      {"4k3/8/8/8/8/8/R7/4K3 w - - 99 60", "a2b2", false, 100, 100, nullptr},
      // a knight takes the last pawn: king and knight against king; the kings alone
      {"4k3/8/8/8/8/4p3/8/4KN2 w - - 0 1", "f1e3", true, 100, 100, "Draw by insufficient material"},
      {"4k3/8/8/8/8/8/4q3/4K3 w - - 0 1", "e1e2", true, 100, 100, "Draw by insufficient material"},
      {"4k3/8/8/8/8/8/4q3/4K3 w - - 0 1", "e1e2", false, 100, 100, nullptr},
      {"4k3/8/3b4/8/8/3B4/8/4K3 w - - 0 1", "d3e2", true, 100, 100, nullptr},    // a bishop each
      {"4k3/8/8/8/8/8/8/3NKN2 w - - 0 1", "e1e2", true, 100, 100, nullptr},      // two knights
      {"4k3/8/8/8/8/4p3/8/4KN2 w - - 0 1", "e1d1", true, 100, 100, nullptr},     // a pawn left
  };
  // clang-format on
  for (const EndCase &c : cases) {
    SCOPED_TRACE(std::string(c.fen ? c.fen : "start") + " " + c.moves + (c.draws ? " --draws" : ""));
    StartGame();
    drawsEndGames = c.draws;
    playerIsWhite = !c.playerIsBlack;
    if (c.fen) LoadPosition(c.fen);
    std::istringstream moves(c.moves);
    for (std::string move; moves >> move;) PlayGameMove(move.c_str());
    playerRemaining = c.player;
    computerRemaining = c.computer;
    gameOver = AClockHasRunOut();  // as the clocks' settling leaves it
    const Screen before = Pixels();
    testing::internal::CaptureStdout();
    EndOfGameCheck();
    EndOfGameCheck();  // found again at every check, said once
    const std::string console = testing::internal::GetCapturedStdout();
    drawsEndGames = false;
    EXPECT_EQ(gameOver, c.words != nullptr);
    if (!c.words) {
      EXPECT_EQ(gameEnd, NotEnded);
      EXPECT_EQ(console, "");
      EXPECT_EQ(Strip(Pixels()), Strip(before)) << "nothing under the board";
      continue;
    }
    EXPECT_EQ(console, "Game " + std::to_string(gameNumber) + ": " + c.words + "\n");
    endText = c.words;
    EXPECT_EQ(Strip(Pixels()), Strip(DrawnAlone(DrawExpectedEnd))) << "the end's words under the board";
  }
}

// With --draws the record says how the game ended, in a line of its own after the moves,
// and the converter gives that result; without it the record is as it has always been.
TEST_F(GameEnds, WithDrawsTheRecordSaysHowTheGameEnded) {
  struct RecordCase {
    const char *moves;
    bool draws;
    int32_t player;
    const char *recordedMoves;  // the record after the header, the run's closing lines before Esc
    const char *pgnMoves;       // the PGN's movetext
    const char *result;         // its Result tag
  };
  const RecordCase cases[] = {
      {"g1f3 g8f6 f3g1 f6g8 g1f3 g8f6 f3g1 f6g8", true, 100,
       "  1. Ng1-f3     Ng8-f6\r\n  2. Nf3-g1     Nf6-g8\r\n  3. Ng1-f3     Ng8-f6\r\n  4. Nf3-g1     Nf6-g8\r\n"
       "{Draw by repetition} 1/2-1/2\r\n",
       "1. Nf3 Nf6 2. Ng1 Ng8 3. Nf3 Nf6 4. Ng1 Ng8 {Draw by repetition} 1/2-1/2", "1/2-1/2"},
      {"g1f3 g8f6 f3g1 f6g8 g1f3 g8f6 f3g1 f6g8", false, 100,
       "  1. Ng1-f3     Ng8-f6\r\n  2. Nf3-g1     Nf6-g8\r\n  3. Ng1-f3     Ng8-f6\r\n  4. Nf3-g1     Nf6-g8\r\n",
       "1. Nf3 Nf6 2. Ng1 Ng8 3. Nf3 Nf6 4. Ng1 Ng8 *", "*"},
      // after White's move its line is completed first, as a header would complete it
      {"e2e4 f7f6 d2d4 g7g5 d1h5", true, 100,
       "  1.  e2-e4      f7-f6\r\n  2.  d2-d4      g7-g5\r\n  3. Qd1-h5 \r\n{White mates} 1-0\r\n",
       "1. e4 f6 2. d4 g5 3. Qh5# {White mates} 1-0", "1-0"},
      {"e2e4 f7f6 d2d4 g7g5 d1h5", false, 100, "  1.  e2-e4      f7-f6\r\n  2.  d2-d4      g7-g5\r\n  3. Qd1-h5",
       "1. e4 f6 2. d4 g5 3. Qh5# 1-0", "1-0"},
      // a flag, which the moves do not show
      {"e2e4 e7e5", true, -1, "  1.  e2-e4      e7-e5\r\n{White's flag fell} 0-1\r\n",
       "1. e4 e5 {White's flag fell} 0-1", "0-1"},
  };
  for (const RecordCase &c : cases) {
    SCOPED_TRACE(std::string(c.moves) + (c.draws ? " --draws" : ""));
    StartGame();
    drawsEndGames = c.draws;
    std::istringstream moves(c.moves);
    for (std::string move; moves >> move;) PlayRecorded(move.c_str());
    playerRemaining = c.player;
    gameOver = AClockHasRunOut();
    EndOfGameCheck();
    EndOfGameCheck();
    drawsEndGames = false;
    EXPECT_EQ(ReadRecord(), Header + c.recordedMoves);
    WriteRecordTrailer();
    ChildOptions options;
    options.arguments = {DefaultRecordPath};
    const ChildRun run = RunChild(VGACHESS_PGN_BINARY, options, "", 20000);
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_NE(run.output.find("[Result \"" + std::string(c.result) + "\"]"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("\n\n" + std::string(c.pgnMoves) + "\n"), std::string::npos) << run.output;
  }
}

// The console line of an end, said into a pipe that nobody reads any more (a console gone
// away), is lost; the game goes on.
TEST(GameEndDeathTest, ALineForAConsoleGoneAwayDoesNotEndTheGame) {
  EXPECT_EXIT(
      {
        int ends[2];
        if (pipe(ends) != 0) exit(1);
        close(ends[0]);
        dup2(ends[1], 1);
        SayOnConsole("Game 1: White mates");
        SayOnConsole("Game 2: Black mates");
        exit(7);
      },
      testing::ExitedWithCode(7), "");
}

// Everything drawn under the board stays in the strip y 441..479 that no text of the screen
// map reaches, inside the screen; so is the thinking sign, dot shown or hidden.
TEST_F(GameEnds, TheTextsUnderTheBoardStayInTheirStrip) {
  std::vector<Screen> drawings;
  for (int end = WhiteMates; end < GameEndCount; end++) {
    endText = ::GameEnds[end].text;
    drawings.push_back(DrawnAlone(DrawExpectedEnd));
  }
  drawings.push_back(DrawnAlone([] { DrawThinkingSign(true); }));
  drawings.push_back(DrawnAlone([] { DrawThinkingSign(false); }));
  for (const Screen &drawn : drawings) {
    int inStrip = 0, outside = 0, atTheEdge = 0;
    for (int y = 0; y < ScreenHeight; y++)
      for (int x = 0; x < ScreenWidth; x++) {
        if (drawn[size_t(y) * ScreenWidth + x] == ColourBlack) continue;
        (y >= StripTop ? inStrip : outside)++;
        atTheEdge += x == 0 || x == ScreenWidth - 1 || y == ScreenHeight - 1;
      }
    EXPECT_GT(inStrip, 0);
    EXPECT_EQ(outside, 0);
    EXPECT_EQ(atTheEdge, 0) << "cut at the screen's edge";
  }
  // Erased, each leaves the screen black again.
  ClearFramebuffer();
  DrawThinkingSign(true);
  DrawThinkingSign(false);
  EraseThinkingSign();
  DrawEndText("Draw by insufficient material", ColourYellow);
  DrawEndText("Draw by insufficient material", ColourBlack);
  EXPECT_EQ(Pixels(), Screen(size_t(ScreenWidth) * ScreenHeight, ColourBlack));
}

}  // namespace
