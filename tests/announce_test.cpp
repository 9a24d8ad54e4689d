// What a screen reader's user hears: the words for each move, the cursor and the chosen
// square, a refusal, the end of a game once, the commands that change what the keys mean,
// and the position in words. The headless backend keeps what was announced.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "tests/chess_helpers.h"
#include "tests/game_fixture.h"

namespace {

std::vector<std::string> Announced() {
  std::vector<std::string> texts;
  for (int i = 0; i < HeadlessAnnouncementCount(); i++) texts.push_back(HeadlessAnnouncement(i));
  return texts;
}

std::string LastAnnounced() {
  return HeadlessAnnouncementCount() > 0 ? HeadlessAnnouncement(HeadlessAnnouncementCount() - 1) : "";
}

class Announcements : public GameOnScreen {};

struct MoveWordsCase {
  const char *fen;
  const char *move;  // with a fifth letter for the promotion piece
  const char *words;
};

// clang-format off
const MoveWordsCase MoveWordsCases[] = {
    {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", "e2e4", "White e2 to e4"},
    {"rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1", "g8f6", "Black knight g8 to f6"},
    {"4k3/8/8/3p4/4P3/8/8/4K3 w - - 0 1", "e4d5", "White e4 takes pawn on d5"},
    {"7k/5p2/8/6N1/8/8/8/4K3 w - - 0 1", "g5f7", "White knight g5 takes pawn on f7, check"},
    {"4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 2", "e5d6", "White e5 takes pawn on d6 en passant"},
    {"r3k2r/pppppppp/8/8/8/8/PPPPPPPP/R3K2R w KQkq - 0 1", "e1g1", "White castles king side"},
    {"r3k2r/pppppppp/8/8/8/8/PPPPPPPP/R3K2R b KQkq - 0 1", "e8c8", "Black castles queen side"},
    {"4k3/1P6/8/8/8/8/8/4K3 w - - 0 1", "b7b8n", "White b7 to b8, promotes to knight"},
    {"4k3/1P6/8/8/8/8/8/4K3 w - - 0 1", "b7b8q", "White b7 to b8, promotes to queen, check"},
    {"4k3/8/8/8/8/8/7q/K7 b - - 0 1", "h2h1", "Black queen h2 to h1, check"},
    {"4k3/8/8/8/8/8/8/R3K3 w - - 0 1", "e1e2", "White king e1 to e2"},
    {"4k3/8/8/8/8/8/8/R3K3 w - - 0 1", "a1a8", "White rook a1 to a8, check"},
    {"1r2k3/P7/8/8/8/8/8/4K3 w - - 0 1", "a7b8r", "White a7 takes rook on b8, promotes to rook, check"},
};
// clang-format on

// The words come from the move applied at the game level; the check is looked at on the
// kings as they stand after it, and the king squares the main loop keeps are not touched.
TEST_F(Announcements, EachMoveInWords) {
  for (const MoveWordsCase &c : MoveWordsCases) {
    SCOPED_TRACE(c.move);
    StartGame();
    LoadPosition(c.fen);
    const MoveEntry m = MoveFromText(c.move);
    const AppliedMove applied = ApplyGameMove(m.fromFile, m.fromRank, m.toFile, m.toRank, PromotionPieceOf(c.move));
    const Square white = whiteKing, black = blackKing;
    RecordMove(applied, m.fromFile, m.fromRank, m.toFile, m.toRank);
    EXPECT_EQ(LastAnnounced(), c.words);
    EXPECT_EQ(whiteKing.file * 10 + whiteKing.rank, white.file * 10 + white.rank);
    EXPECT_EQ(blackKing.file * 10 + blackKing.rank, black.file * 10 + black.rank);
  }
}

// An entry by the keys: the cursor's square at each step, the chosen from-square, a refused
// pair, then the move; the promotion prompt's question.
TEST_F(Announcements, TheCursorTheChoiceAndTheRefusal) {
  StartGame();
  PlaceCursorOn(5, 1);
  const int before = HeadlessAnnouncementCount();
  commandKey = KeyUp;
  PushKeys({KeyEnter, KeyUp, KeyUp, KeyUp, KeyEnter});
  EnterPlayerMove();
  commandKey = KeyUp;  // the refusal put the cursor back on e1
  PushKeys({KeyEnter, KeyUp, KeyUp, KeyEnter});
  EnterPlayerMove();
  const std::vector<std::string> all = Announced();
  EXPECT_EQ(std::vector<std::string>(all.begin() + before, all.end()),
            (std::vector<std::string>{"e2 white pawn", "From e2 white pawn", "e3 empty", "e4 empty", "e5 empty",
                                      "No move from e2 to e5", "e2 white pawn", "From e2 white pawn", "e3 empty",
                                      "e4 empty", "White e2 to e4"}));
  LoadPosition("4k3/1P6/8/8/8/8/8/4K3 w - - 0 1");
  PlaceCursorOn(2, 7);
  commandKey = KeyEnter;
  PushKeys({KeyUp, KeyEnter, 'q'});
  EnterPlayerMove();
  const std::vector<std::string> promotion = Announced();
  EXPECT_EQ(std::vector<std::string>(promotion.end() - 3, promotion.end()),
            (std::vector<std::string>{"b8 empty", "Promote to: Q queen, R rook, B bishop or N knight",
                                      "White b7 to b8, promotes to queen, check"}));
}

// The end of a game is said once, however often the loop shows GAME OVER again, and again
// after a new game.
TEST_F(Announcements, TheEndOfAGameOnceAGame) {
  struct EndCase {
    const char *fen;
    int32_t player, computer;  // the clocks' hundredths
    const char *words;
  };
  const EndCase cases[] = {
      {"rnb1kbnr/pppp1ppp/8/4p3/6Pq/5P2/PPPPP2P/RNBQKBNR w KQkq - 1 3", 100, 100, "Game over: Black mates"},
      {"7k/5Q2/6K1/8/8/8/8/8 b - - 0 1", 100, 100, "Game over: Stalemate"},
      {"6k1/5ppp/8/8/8/8/8/R3K3 w - - 0 1", -1, 100, "Game over: White's flag fell"},
      {"6k1/5ppp/8/8/8/8/8/R3K3 w - - 0 1", 100, -1, "Game over: Black's flag fell"},
  };
  for (const EndCase &c : cases) {
    SCOPED_TRACE(c.words);
    StartGame();
    AnnounceNewGame();
    LoadPosition(c.fen);
    playerRemaining = c.player;
    computerRemaining = c.computer;
    gameOver = c.player < 0 || c.computer < 0;
    const int before = HeadlessAnnouncementCount();
    for (int pass = 0; pass < 3; pass++) EndOfGameCheck();
    EXPECT_TRUE(gameOver);
    EXPECT_EQ(HeadlessAnnouncementCount(), before + 1);
    EXPECT_EQ(LastAnnounced(), c.words);
  }
}

// Through the loops: a new game, F3 and back, F2 (the computer then plays White's first move).
TEST_F(Announcements, TheCommandsThatChangeWhatTheKeysMean) {
  PlayToTheEnd({0, KeyF3, 0, KeyF3, KeyF1, 0, KeyF2, KeyEsc});
  std::vector<std::string> all = Announced();
  ASSERT_EQ(all.size(), 6u) << testing::PrintToString(all);
  EXPECT_EQ(all[0], "New game: you play White, White at the bottom");
  EXPECT_EQ(all[1], "Board turned: Black at the bottom");
  EXPECT_EQ(all[2], "Board turned: White at the bottom");
  EXPECT_EQ(all[3], "New game: you play White, White at the bottom");
  EXPECT_EQ(all[4], "You play Black");
  EXPECT_EQ(all[5].rfind("White ", 0), 0u) << all[5];
}

TEST_F(Announcements, ThePositionInWords) {
  StartGame();
  char text[600];
  DescribePosition(text, sizeof text);
  EXPECT_STREQ(text,
               "White to move. You play White. Cursor on a1. White: king e1, queen d1, rook a1, rook h1, bishop c1, "
               "bishop f1, knight b1, knight g1, pawn a2, pawn b2, pawn c2, pawn d2, pawn e2, pawn f2, pawn g2, "
               "pawn h2. Black: king e8, queen d8, rook a8, rook h8, bishop c8, bishop f8, knight b8, knight g8, "
               "pawn a7, pawn b7, pawn c7, pawn d7, pawn e7, pawn f7, pawn g7, pawn h7.");
  char small[40];
  memset(small, 'x', sizeof small);
  DescribePosition(small, 30);
  EXPECT_EQ(std::string(small), std::string(text, 29)) << "cut short, ended";
  EXPECT_EQ(small[31], 'x');
}

}  // namespace
