// The game and key loops on the headless backend: the key commands, the record they
// leave, the end-of-game check and the close of the window.
#include <gtest/gtest.h>

#include <limits.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/headless/headless.h"
#include "play/play.h"
#include "tests/game_fixture.h"
#include "tests/pixels.h"

namespace {

std::vector<int> Tones() {
  std::vector<int> tones;
  for (int i = 0; i < HeadlessToneCount(); i++) tones.push_back(HeadlessToneHertz(i));
  return tones;
}

// Each test runs in a fresh folder and starts the program there with 5 minutes for
// each side and no bonus.
class MainLoop : public GameOnScreen {
 protected:
  // Empties the tone log (and the key queue).
  static void ClearToneLog() {
    HeadlessReset();
    HeadlessSetAutoAdvance(1);
  }

  // Plays the keys to the end of the program and returns the record.
  static std::string Play(const std::vector<uint8_t> &keys) {
    PlayToTheEnd(keys);
    return ReadRecord();
  }
};

TEST_F(MainLoop, TheFirstScreenHasTheGridAndTheCaptions) {
  EXPECT_EQ(GetPixel(120, 40), ColourWhite);  // the grid's corners
  EXPECT_EQ(GetPixel(520, 440), ColourWhite);
  EXPECT_EQ(GetPixel(170, 65), ColourWhite);                       // a grid line inside the board
  EXPECT_GT(CountPixels(146, 6, 16 * 21, 16, ColourGreen), 0);     // "F1    F2    F3    F4 "
  EXPECT_GT(CountPixels(163, 5, 8 * 50, 18, ColourLightGrey), 0);  // the two caption lines
  EXPECT_EQ(boardLeft, 120);
  EXPECT_EQ(boardTop, 40);
  EXPECT_EQ(darkSquareColour, ColourDarkGrey);
  EXPECT_EQ(lightSquareColour, ColourLightGrey);
  EXPECT_TRUE(whiteAtBottom);
  EXPECT_TRUE(soundOn);
  EXPECT_FALSE(SearchDisplay);
  EXPECT_EQ(RandomRange, 11);
}

TEST_F(MainLoop, EscEndsTheProgramWithTheRecordClosed) {
  EXPECT_EQ(Play({27}), Header + Trailer);
  EXPECT_FALSE(RecordIsOpen());
}

TEST_F(MainLoop, F1AndItsCharacterStartANewGame) {
  const std::vector<uint8_t> scripts[] = {{0, 59, 27}, {';', 27}, {';', ';', 27}};
  const int games[] = {2, 2, 3};
  for (int i = 0; i < 3; i++) {
    SCOPED_TRACE(i);
    StartRun();
    std::string expected;
    for (int g = 0; g < games[i]; g++) expected += Header;
    EXPECT_EQ(Play(scripts[i]), expected + Trailer);
  }
}

struct KeyCase {
  std::vector<uint8_t> keys;  // Esc follows
  bool soundOn, searchDisplay, playerIsWhite, whiteAtBottom;
  std::vector<int> tones;
  bool computerMoves = false;  // its moves beep too: their tones are not counted here
};

TEST_F(MainLoop, CommandKeysAndTheirCharacters) {
  const KeyCase cases[] = {
      {{0, 62}, false, false, true, true, {}},              // F4: sound off, silently
      {{0, 62, 0, 62}, true, false, true, true, {300, 0}},  // back on: a 300 Hz beep
      {{'>', '>'}, true, false, true, true, {300, 0}},
      {{0, 63}, true, true, true, true, {}},  // F5: analysis display
      {{'?', '?'}, true, false, true, true, {}},
      {{'?', ';'}, true, true, true, true, {}},  // a new game keeps the display
      {{0, 61}, true, false, true, false, {}},   // F3: board turned
      {{'=', '='}, true, false, true, true, {}},
      {{0, 60}, true, false, false, true, {}, true},  // F2: sides switched
      {{'<', '<'}, true, false, true, true, {}, true},
      {{'<', ';'}, true, false, true, true, {}, true},  // a new game gives the player White
      // no effect: '@' and 'A' have the codes of F6 and F7, F7 before a move, F8
      {{'+', '-', 'z', '@', 'A', 0, 65, 0, 66}, true, false, true, true, {}},
  };
  for (const KeyCase &c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.keys));
    StartRun();
    std::vector<uint8_t> keys = c.keys;
    keys.push_back(27);
    Play(keys);
    EXPECT_EQ(soundOn, c.soundOn);
    EXPECT_EQ(SearchDisplay, c.searchDisplay);
    EXPECT_EQ(playerIsWhite, c.playerIsWhite);
    EXPECT_EQ(whiteAtBottom, c.whiteAtBottom);
    if (!c.computerMoves) {
      EXPECT_EQ(Tones(), c.tones);
    }
  }
}

TEST_F(MainLoop, F5DrawsTheSearchTextsInBlueAndErasesThem) {
  Play({'?', 27});
  EXPECT_STREQ(ScoreText, "book");
  EXPECT_GT(CountPixels(5, 300, 16 * 4, 16, ColourBlue), 0);
  StartRun();
  Play({'?', '?', 27});
  EXPECT_EQ(CountPixels(5, 300, 16 * 4, 16, ColourBlue), 0);
}

TEST_F(MainLoop, ClosingTheWindowEndsLikeEsc) {
  HeadlessPushText(";");  // then no more keys: the window is closed while waiting
  EXPECT_EXIT(
      {
        SetCloseHandler(EndOnWindowClose);
        PlayGames();
      },
      ::testing::ExitedWithCode(0), "");
  EXPECT_EQ(ReadRecord(), Header + Header + Trailer);
}

struct EndCase {
  const char *fen;
  bool overBefore, sound;
  bool over;
  std::vector<int> tones;
};

TEST_F(MainLoop, EndOfGameCheckFindsMateAndStalemate) {
  const EndCase cases[] = {
      {"rnb1kbnr/pppp1ppp/8/4p3/6Pq/5P2/PPPPP2P/RNBQKBNR w KQkq - 1 3", false, true, true, {400, 0}},
      {"7k/5Q2/6K1/8/8/8/8/8 b - - 0 1", false, false, true, {}},  // stalemate, sound off
      {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", false, true, false, {}},
      // a game already over shows its end again at every check
      {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", true, true, true, {400, 0}},
  };
  for (const EndCase &c : cases) {
    SCOPED_TRACE(c.fen);
    char reason[100];
    ASSERT_TRUE(LoadFen(c.fen, reason, sizeof reason)) << reason;
    Square white = whiteKing, black = blackKing;
    whiteKing = {1, 1};  // the check finds the kings on the board itself
    blackKing = {8, 8};
    ClearFramebuffer();
    ClearToneLog();
    gameOver = c.overBefore;
    soundOn = c.sound;
    EndOfGameCheck();
    EXPECT_EQ(gameOver, c.over);
    EXPECT_EQ(Tones(), c.tones);
    EXPECT_EQ(whiteKing.file, white.file);
    EXPECT_EQ(whiteKing.rank, white.rank);
    EXPECT_EQ(blackKing.file, black.file);
    EXPECT_EQ(blackKing.rank, black.rank);
    int yellow = CountPixels(20, 220, 16 * 5, 16, ColourYellow) + CountPixels(20, 250, 16 * 5, 16, ColourYellow);
    EXPECT_EQ(yellow > 0, c.over);
  }
}

}  // namespace
