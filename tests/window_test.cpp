// The game as a user meets it: build/vgachess in a real window (a private Xvfb), the three
// answers typed on its console, real key presses, the record it leaves and what its window
// shows; and its end by a window manager's close request.
#include <gtest/gtest.h>

#include <string>

#include "tests/chess_helpers.h"
#include "tests/game_window.h"
#include "tests/record_games.h"

namespace {

constexpr uint32_t Black = 0x000000, White = 0xFFFFFF, Blue = 0x0000AA, LightRed = 0xFF5555;
constexpr int MoveWaitMs = 60000;  // the computer has 1 minute: a move takes 2 seconds at most

// The inside of the cell that shows (file, rank), inset 7 pixels: clear of the grid, the
// cursor frame and the from-square marker, so only the square's colour and its figure show.
struct Inside {
  int left, top, right, bottom;
};
Inside CellInside(int file, int rank, bool whiteAtBottom) {
  const int column = whiteAtBottom ? file : 9 - file;
  const int row = whiteAtBottom ? 9 - rank : rank;
  const int right = 120 + 50 * column, bottom = 40 + 50 * row;  // the cell's bottom-right grid corner
  return {right - 43, bottom - 43, right - 7, bottom - 7};
}
int CountIn(const Screenshot &shot, const Inside &c, uint32_t rgb) {
  return shot.Count(c.left, c.top, c.right, c.bottom, rgb);
}
// A white figure is white inside a black outline, a black one the other way round.
bool ShowsWhitePiece(const Screenshot &s, int file, int rank, bool whiteAtBottom) {
  Inside c = CellInside(file, rank, whiteAtBottom);
  return CountIn(s, c, White) > 100 && CountIn(s, c, White) > CountIn(s, c, Black);
}
bool ShowsBlackPiece(const Screenshot &s, int file, int rank, bool whiteAtBottom) {
  Inside c = CellInside(file, rank, whiteAtBottom);
  return CountIn(s, c, Black) > 100 && CountIn(s, c, Black) > CountIn(s, c, White);
}
bool ShowsEmpty(const Screenshot &s, int file, int rank, bool whiteAtBottom) {
  Inside c = CellInside(file, rank, whiteAtBottom);
  return CountIn(s, c, White) == 0 && CountIn(s, c, Black) == 0;
}

// The cursor as the test moves it: the square under it and the board's orientation.
struct Cursor {
  int file = 1, rank = 1;
  bool whiteAtBottom = true;

  // The key names that take the cursor to (file, rank) and press Enter there. Up is always
  // up the screen: towards rank 8 with White at the bottom, towards rank 1 when turned.
  std::string To(int toFile, int toRank) {
    std::string keys;
    const int sign = whiteAtBottom ? 1 : -1;
    for (int d = (toFile - file) * sign; d != 0; d -= d > 0 ? 1 : -1) keys += d > 0 ? "Right " : "Left ";
    for (int d = (toRank - rank) * sign; d != 0; d -= d > 0 ? 1 : -1) keys += d > 0 ? "Up " : "Down ";
    file = toFile;
    rank = toRank;
    return keys + "Return ";
  }
  std::string Move(const char *coordinates) {
    std::string keys = To(coordinates[0] - 'a' + 1, coordinates[1] - '0');
    return keys + To(coordinates[2] - 'a' + 1, coordinates[3] - '0');
  }
};

int Plies(const std::string &record) {
  RecordGames games = ParseRecord(record);
  return games.games.empty() ? 0 : int(games.games.back().size());
}

// Replays the record's last game into the test's own engine; the test fails when it does not replay.
void ReplayLastGame(const std::string &record) {
  RecordGames games = ParseRecord(record);
  ASSERT_EQ(games.problem, "") << record;
  ASSERT_FALSE(games.games.empty());
  GameReplay replay(games.games.back());
  ASSERT_TRUE(replay.Run()) << replay.problem << "\n" << record;
}

// The first of `candidates` that is legal for the side to move after the record's last game.
std::string FirstLegal(const std::string &record, std::initializer_list<const char *> candidates) {
  ReplayLastGame(record);
  GenerateMoves(sideToMove, 1);
  for (const char *move : candidates)
    if (IndexInTable(1, move) != 0) return move;
  return "";
}

struct WindowGame : ::testing::Test {
  XServer server;
  void SetUp() override { ASSERT_EQ(server.problem, ""); }
};

TEST_F(WindowGame, APlayedGameInTheRealWindow) {
  GameWindow game(server);
  ASSERT_TRUE(game.Start("5\n1\n0\n"));
  ASSERT_TRUE(game.FindWindow()) << game.game.Errors();
  Cursor cursor;
  Screenshot shot;

  // 1. e2-e4 from a1: Right x4, Up, Enter, Up x2, Enter; then the computer's reply.
  const std::string firstMove = cursor.Move("e2e4");
  ASSERT_EQ(firstMove, "Right Right Right Right Up Return Up Up Return ");
  ASSERT_TRUE(game.Keys(firstMove));
  ASSERT_TRUE(game.RecordWhen([](const std::string &r) { return Plies(r) >= 2; }, MoveWaitMs)) << game.Record();
  EXPECT_EQ(game.Record().substr(Header.size(), 11), "  1.  e2-e4");
  EXPECT_TRUE(game.ShotWhen(shot, [](const Screenshot &s) {
    return ShowsWhitePiece(s, 5, 4, true) && ShowsEmpty(s, 5, 2, true);
  })) << "no white pawn on e4 or e2 not empty";
  EXPECT_TRUE(ShowsWhitePiece(shot, 1, 1, true));  // a1 at the bottom left
  EXPECT_TRUE(ShowsBlackPiece(shot, 1, 8, true));

  // F3 turns the board: h8 at the bottom left, a1 at the top right, e4 in column 4, row 4.
  ASSERT_TRUE(game.Keys("F3"));
  cursor.whiteAtBottom = false;
  EXPECT_TRUE(game.ShotWhen(shot, [](const Screenshot &s) {
    return ShowsBlackPiece(s, 8, 8, false) && ShowsWhitePiece(s, 1, 1, false) && ShowsWhitePiece(s, 5, 4, false);
  })) << "the board is not turned";
  EXPECT_EQ(CellInside(8, 8, false).left, 120 + 7);  // h8's cell is the bottom-left one
  EXPECT_EQ(CellInside(8, 8, false).bottom, 440 - 7);

  // F5 shows the analysis texts in blue (the score text at (5, 300)).
  ASSERT_TRUE(game.Keys("F5"));
  EXPECT_TRUE(game.ShotWhen(shot, [](const Screenshot &s) { return s.Count(0, 270, 120, 320, Blue) > 0; }))
      << "no analysis text after F5";

  // A refused move first (Enter, Enter on one square: nothing is written), then two moves.
  ASSERT_TRUE(game.Keys("Return Return"));
  std::string record = game.Record();
  const std::string second = FirstLegal(record, {"g1f3", "b1c3", "d2d3"});
  ASSERT_NE(second, "");
  ASSERT_TRUE(game.Keys(cursor.Move(second.c_str())));
  ASSERT_TRUE(game.RecordWhen([](const std::string &r) { return Plies(r) >= 4; }, MoveWaitMs)) << game.Record();
  EXPECT_EQ(game.Record().compare(0, record.size(), record), 0);  // the refused move wrote nothing
  record = game.Record();
  const std::string third = FirstLegal(record, {"b1c3", "f1e2", "d2d3", "a2a3", "h2h3"});
  ASSERT_NE(third, "");
  ASSERT_TRUE(game.Keys(cursor.Move(third.c_str())));
  ASSERT_TRUE(game.RecordWhen([](const std::string &r) { return Plies(r) >= 6; }, MoveWaitMs)) << game.Record();

  // F2: the computer takes White and moves at once; F1 starts a new game; Esc ends.
  ASSERT_TRUE(game.Keys("F2"));
  ASSERT_TRUE(game.RecordWhen([](const std::string &r) { return Plies(r) >= 7; }, MoveWaitMs)) << game.Record();
  ASSERT_TRUE(game.Keys("F1"));
  ASSERT_TRUE(game.RecordWhen([](const std::string &r) { return ParseRecord(r).games.size() == 2; }));
  game.Keys("Escape", false);  // the window may be gone before the key is released
  EXPECT_EQ(game.game.WaitExit(20000), 0) << game.game.Errors();

  record = game.Record();
  RecordGames games = ParseRecord(record);
  EXPECT_EQ(games.problem, "") << record;
  ASSERT_EQ(games.games.size(), 2u) << record;
  EXPECT_EQ(games.games[0].size(), 7u) << record;  // White's 4th move left its line open
  EXPECT_TRUE(games.games[1].empty());
  EXPECT_EQ(games.trailers, 1);
  EXPECT_TRUE(games.endsWithTrailer);
  ReplayLastGame(record.substr(0, record.rfind(Header)));
  // The first game's lines as written: White's text, Black's, CR LF; the open line ends in a blank.
  const size_t lines = Header.size();
  EXPECT_EQ(record.substr(lines, 11), "  1.  e2-e4");
  EXPECT_EQ(record.substr(lines + 24, 11), "  2. " + std::string(second == "g1f3"   ? "Ng1-f3"
                                                                 : second == "b1c3" ? "Nb1-c3"
                                                                                    : " d2-d3"));
  EXPECT_EQ(record.substr(lines + 3 * 24 + 11, 3), " \r\n");
  EXPECT_EQ(record.substr(lines + 3 * 24 + 14, Header.size() - 3), Header.substr(3));
  EXPECT_EQ(game.game.Errors(), "");
}

// A learner's keys in the real window: F6's hint played with Enter and answered, F7 taking
// both back to the start (the record on the disk cut back to its header), and a SIGKILL
// right after leaving a record that converts.
TEST_F(WindowGame, AHintAndATakeBackInTheRealWindow) {
  GameWindow game(server);
  ASSERT_TRUE(game.Start("5\n1\n0\n"));
  ASSERT_TRUE(game.FindWindow()) << game.game.Errors();
  ASSERT_TRUE(game.Keys("F6"));
  Screenshot shot;
  EXPECT_TRUE(game.ShotWhen(shot, [](const Screenshot &s) { return s.Count(120, 40, 520, 440, LightRed) > 0; }))
      << "no from-square marked";
  ASSERT_TRUE(game.Keys("Return"));
  ASSERT_TRUE(game.RecordWhen([](const std::string &r) { return Plies(r) >= 2; }, MoveWaitMs)) << game.Record();
  ASSERT_TRUE(game.Keys("F7"));
  ASSERT_TRUE(game.RecordWhen([](const std::string &r) { return r == Header; })) << game.Record();
  EXPECT_TRUE(game.ShotWhen(shot, [](const Screenshot &s) {
    for (int file = 1; file <= 8; file++)
      for (int rank = 1; rank <= 8; rank++) {
        const bool shown = rank <= 2   ? ShowsWhitePiece(s, file, rank, true)
                           : rank >= 7 ? ShowsBlackPiece(s, file, rank, true)
                                       : ShowsEmpty(s, file, rank, true);
        if (!shown) return false;
      }
    return true;
  })) << "the board is not the start's";
  game.game.Signal(SIGKILL);
  game.game.WaitExit(5000);
  ChildOptions options;
  options.arguments = {game.Path("weplayed.txt")};
  const ChildRun pgn = RunChild(VGACHESS_PGN_BINARY, options, "", 20000);
  EXPECT_EQ(pgn.exitCode, 0) << pgn.errors;
  EXPECT_NE(pgn.output.find("\n\n*\n"), std::string::npos) << pgn.output;
}

// Started without a console (its input ends before the first answer, as from a menu or a
// file manager), the game asks its questions in the window: the console's prompts, one
// under the other, with the answer typed after each. The answers typed there start the
// game that the same answers on the console start, to the last pixel of its first screen.
TEST_F(WindowGame, WithoutAConsoleTheWindowAsksTheQuestions) {
  constexpr uint32_t LightGrey = 0xAAAAAA;
  Screenshot fromConsole;
  {
    GameWindow game(server);
    ASSERT_TRUE(game.Start("2\n3\n1.5\n"));
    ASSERT_TRUE(game.FindWindow()) << game.game.Errors();
    ASSERT_TRUE(game.RecordWhen([](const std::string &r) { return r == Header; }));
    ASSERT_TRUE(game.Shot(fromConsole));
  }
  GameWindow game(server);
  ASSERT_TRUE(game.Start("", nullptr, true));
  ASSERT_TRUE(game.FindWindow()) << game.game.Errors();
  Screenshot shot;
  // The first prompt on the second line of 16 pixels (after an empty one), the others not yet.
  EXPECT_TRUE(game.ShotWhen(shot, [](const Screenshot &s) { return s.Count(0, 16, 320, 24, LightGrey) > 200; }));
  EXPECT_EQ(shot.Count(0, 48, 640, 480, LightGrey), 0);
  ASSERT_TRUE(game.Keys("2 Return"));
  EXPECT_TRUE(game.ShotWhen(shot, [](const Screenshot &s) { return s.Count(0, 48, 320, 56, LightGrey) > 200; }))
      << "the second question is not asked under the first";
  ASSERT_TRUE(game.Keys("3 Return 1 period 5 Return"));
  ASSERT_TRUE(game.RecordWhen([](const std::string &r) { return r == Header; })) << game.game.Errors();
  EXPECT_TRUE(game.ShotWhen(shot, [&](const Screenshot &s) { return s.pixels == fromConsole.pixels; }))
      << "the first screen differs from the one after the console's answers";
  EXPECT_EQ(game.game.Errors(), "");
}

// Starts the game, plays e2-e4 and waits for the computer's reply; `record` is the record
// as it stands then.
void PlayFirstMoves(GameWindow &game, std::string &record) {
  ASSERT_TRUE(game.Start("5\n1\n0\n"));
  ASSERT_TRUE(game.FindWindow()) << game.game.Errors();
  Cursor cursor;
  ASSERT_TRUE(game.Keys(cursor.Move("e2e4")));
  ASSERT_TRUE(game.RecordWhen([](const std::string &r) { return Plies(r) >= 2; }, MoveWaitMs)) << game.Record();
  record = game.Record();
}

// The middle of the cell that shows (file, rank), in the window's pixels when the screen
// stands at (left, top) in it.
struct Point {
  int x, y;
};
Point CellMiddle(const char *square, bool whiteAtBottom, int left = 0, int top = 0) {
  const Inside c = CellInside(square[0] - 'a' + 1, square[1] - '0', whiteAtBottom);
  return {left + (c.left + c.right) / 2, top + (c.top + c.bottom) / 2};
}

// Clicks the move's two squares, or drags from the first to the second.
bool ClickMove(const GameWindow &game, const std::string &move, bool whiteAtBottom, bool drag, int left = 0,
               int top = 0) {
  const Point from = CellMiddle(move.c_str(), whiteAtBottom, left, top);
  const Point to = CellMiddle(move.c_str() + 2, whiteAtBottom, left, top);
  if (drag) return game.Drag(from.x, from.y, to.x, to.y);
  return game.Click(from.x, from.y) && game.Click(to.x, to.y);
}

// The mouse plays as the cursor and Enter would: two clicks, on the turned board too, and a
// drag; in a window larger than the screen, whose picture stands in its middle, the clicks
// find the squares under them all the same. The window shows the king as its icon.
TEST_F(WindowGame, ClicksAndDragsPlayMovesInTheRealWindow) {
  GameWindow game(server);
  ASSERT_TRUE(game.Start("5\n1\n0\n"));
  ASSERT_TRUE(game.FindWindow()) << game.game.Errors();
  EXPECT_NE(ShellOutput("DISPLAY=" + server.display + " xprop -id " + game.window + " _NET_WM_ICON 2>&1")
                .find("Icon (64 x 64)"),
            std::string::npos)
      << "no window icon of 64 x 64 pixels";

  ASSERT_TRUE(ClickMove(game, "e2e4", true, false));
  ASSERT_TRUE(game.RecordWhen([](const std::string &r) { return Plies(r) >= 2; }, MoveWaitMs)) << game.Record();
  EXPECT_EQ(game.Record().substr(Header.size(), 11), "  1.  e2-e4");

  ASSERT_TRUE(game.Keys("F3"));
  std::string record = game.Record();
  const std::string second = FirstLegal(record, {"g1f3", "b1c3", "d2d3"});
  ASSERT_TRUE(ClickMove(game, second, false, false));
  ASSERT_TRUE(game.RecordWhen([](const std::string &r) { return Plies(r) >= 4; }, MoveWaitMs)) << game.Record();

  record = game.Record();
  const std::string third = FirstLegal(record, {"b1c3", "f1e2", "d2d3", "a2a3", "h2h3"});
  ASSERT_TRUE(ClickMove(game, third, false, true));
  ASSERT_TRUE(game.RecordWhen([](const std::string &r) { return Plies(r) >= 6; }, MoveWaitMs)) << game.Record();

  // A larger window: the screen at its own size in the middle (SDL keeps whole multiples).
  ASSERT_EQ(game.Xdotool("windowmove --sync " + game.window + " 0 0 windowsize --sync " + game.window + " 1000 700"),
            "");
  Screenshot shot;
  int left = 0, top = 0;
  EXPECT_TRUE(game.ShotWhen(shot,
                            [&](const Screenshot &s) {
                              left = (s.width - 640) / 2;
                              top = (s.height - 480) / 2;
                              return s.width > 700 && s.At(left + 120, top + 40) == White &&
                                     s.At(left + 119, top + 39) == Black;
                            }))
      << "the grid's corner is not in the middle of the larger window (" << shot.width << " x " << shot.height << ")";
  record = game.Record();
  const std::string fourth = FirstLegal(record, {"a2a3", "h2h3", "a2a4", "h2h4", "g2g3"});
  ASSERT_TRUE(ClickMove(game, fourth, false, false, left, top));
  ASSERT_TRUE(game.RecordWhen([](const std::string &r) { return Plies(r) >= 8; }, MoveWaitMs)) << game.Record();

  game.Keys("Escape", false);
  EXPECT_EQ(game.game.WaitExit(20000), 0) << game.game.Errors();
  record = game.Record();
  ReplayLastGame(record);
  RecordGames games = ParseRecord(record);
  ASSERT_EQ(games.games.size(), 1u);
  const std::vector<std::string> expected = {"e2e4", second, third, fourth};
  for (size_t i = 0; i < expected.size(); i++) {
    const WrittenMove &m = games.games[0][2 * i];
    char text[5];
    CoordinateMove(m.fromFile, m.fromRank, m.toFile, m.toRank, text);
    EXPECT_EQ(text, expected[i]) << record;
  }
}

TEST_F(WindowGame, AWindowManagersCloseRequestWritesTheClosingLines) {
  GameWindow game(server);
  std::string before;
  ASSERT_NO_FATAL_FAILURE(PlayFirstMoves(game, before));
  ASSERT_TRUE(game.RequestClose());
  EXPECT_EQ(game.game.WaitExit(20000), 0) << game.game.Errors();
  EXPECT_EQ(game.Record(), before + Trailer);
}

// During the blink of the computer's move the waits keep the window serviced: a close
// request there ends the program before the move is made, with the record closed as
// after Esc.
TEST_F(WindowGame, ACloseRequestDuringTheBlinkEndsTheGameBeforeTheMove) {
  GameWindow game(server);
  ASSERT_TRUE(game.Start("5\n5\n0\n"));
  ASSERT_TRUE(game.FindWindow()) << game.game.Errors();
  ASSERT_TRUE(game.Keys("F2"));  // the computer's first move is a book move: 60 hundredths of blink
  usleep(250000);
  ASSERT_TRUE(game.RequestClose());
  EXPECT_EQ(game.game.WaitExit(20000), 0) << game.game.Errors();
  EXPECT_EQ(game.Record(), Header + Trailer);
}

// A display that goes away under the game (the X server ends, a remote session drops)
// ends the program, with every move made so far kept in the record.
TEST_F(WindowGame, ALostDisplayEndsTheGameWithItsMovesKept) {
  GameWindow game(server);
  std::string before;
  ASSERT_NO_FATAL_FAILURE(PlayFirstMoves(game, before));
  server.process.Signal(SIGKILL);
  server.process.WaitExit(5000);
  EXPECT_EQ(game.game.WaitExit(20000), 1) << "the game should end when its display is gone: " << game.game.Errors();
  EXPECT_EQ(game.Record(), before);
}

}  // namespace
