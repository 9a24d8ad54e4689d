// Taking moves back (F7): the board, the move list, the clocks, the history and the record
// as they stood before the player's move, again and again to the game's start; a game that
// had ended goes on; the record cut back by its own last bytes, whole after a SIGKILL.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <csignal>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "tests/chess_helpers.h"
#include "tests/child_process.h"
#include "tests/game_fixture.h"
#include "tests/pixels.h"

namespace {

using Screen = std::vector<uint8_t>;

Screen Pixels() { return Screen(&Framebuffer[0][0], &Framebuffer[0][0] + ScreenWidth * ScreenHeight); }

// Whether a pixel lies on the three outlines inside a cell's grid lines, where the cursor
// frame stands wherever the cursor is.
bool OnACursorRing(int x, int y) {
  if (x <= boardLeft || x >= boardLeft + 400 || y <= boardTop || y >= boardTop + 400) return false;
  const int dx = (x - boardLeft) % 50, dy = (y - boardTop) % 50;
  return (dx >= 1 && dx <= 3) || (dx >= 47 && dx <= 49) || (dy >= 1 && dy <= 3) || (dy >= 47 && dy <= 49);
}

// The pixels that differ from `before`, but for the cursor's rings.
int PixelsChangedBesideTheCursor(const Screen &before) {
  int changed = 0;
  for (int y = 0; y < ScreenHeight; y++)
    for (int x = 0; x < ScreenWidth; x++)
      changed += !OnACursorRing(x, y) && before[size_t(y) * ScreenWidth + x] != Framebuffer[y][x];
  return changed;
}

std::string Fen() {
  char fen[128];
  WriteFen(fen, sizeof fen);
  return fen;
}

std::vector<std::string> MoveListNow() { return std::vector<std::string>(MoveList + 1, MoveList + MoveListLines + 1); }

// The record as vgachess-pgn converts it; the test fails when the conversion does.
std::string RecordAsPgn() {
  ChildOptions options;
  options.arguments = {DefaultRecordPath};
  const ChildRun run = RunChild(VGACHESS_PGN_BINARY, options, "", 20000);
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  return run.output;
}

// What the game shows and keeps at one moment.
struct GameState {
  Screen screen;
  std::string fen, record;
  std::vector<std::string> moveList;
  int32_t player, computer;

  static GameState Now() { return {Pixels(), Fen(), ReadRecord(), MoveListNow(), playerRemaining, computerRemaining}; }
};

void ExpectTheSame(const GameState &now, const GameState &then) {
  EXPECT_EQ(now.fen, then.fen);
  EXPECT_EQ(now.record, then.record);
  EXPECT_EQ(now.moveList, then.moveList);
  EXPECT_EQ(now.player, then.player);
  EXPECT_EQ(now.computer, then.computer);
  EXPECT_EQ(PixelsChangedBesideTheCursor(then.screen), 0) << "the screen is not as it was";
}

const std::vector<uint8_t> F7 = {KeyExtended, KeyF7};

class TakeBack : public GameOnScreen {};

// Through the loops: the player's first move and the computer's reply taken back give the
// start again, and the game then plays on from there: the record holds only the moves
// played after, and converts so. With the player as Black (F2 at the start), White's
// first move stays, its line open again in the record.
TEST_F(TakeBack, TheMoveAndTheReplyAreGoneAsIfNeverMade) {
  struct SidesCase {
    bool playerIsBlack;
    const char *first, *instead;  // the player's move taken back, and the one played then
    const char *insteadSan;       // that one in the PGN: the first move's second or third word
  };
  const SidesCase cases[] = {
      {false, "e2e4", "d2d4", "d4"},
      {true, "e7e5", "c7c5", "c5"},
  };
  for (const SidesCase &c : cases) {
    SCOPED_TRACE(c.first);
    StartRun();
    GameState before, afterReply;
    bool done = false;
    KeyCheckpoint = [&] {
      if (c.playerIsBlack) PushKeys({KeyExtended, KeyF2});  // the computer plays White's first move
      KeyCheckpoint = [&] {
        before = GameState::Now();
        PushKeys(MoveKeys("a1", c.first));
        KeyCheckpoint = [&] {
          afterReply = GameState::Now();
          PushKeys(F7);
          KeyCheckpoint = [&] {
            ExpectTheSame(GameState::Now(), before);
            PushKeys(MoveKeys(c.first + 2, c.instead));
            KeyCheckpoint = [&] {
              done = true;
              PushKeys({KeyEsc});
            };
          };
        };
      };
      if (!c.playerIsBlack) RunKeyCheckpoint();
    };
    PlayGames();
    EndProgram();
    EXPECT_TRUE(done);
    EXPECT_NE(afterReply.record, before.record);
    const std::string record = ReadRecord();
    EXPECT_EQ(record.find(std::string(c.first, 2) + "-" + std::string(c.first + 2, 2)), std::string::npos) << record;
    const std::string pgn = RecordAsPgn();
    std::istringstream moves(pgn.substr(pgn.find("\n\n")));
    std::string number, white, black;
    moves >> number >> white >> black;
    EXPECT_EQ(number, "1.") << pgn;
    EXPECT_EQ(c.playerIsBlack ? black : white, c.insteadSan) << pgn;
  }
}

// F7 again and again: each goes back to where the player was to move before, the clocks as
// they stood then, down to the game's start; there F7 does nothing.
TEST_F(TakeBack, AgainAndAgainToTheStart) {
  std::vector<GameState> states;  // where the player was to move, from the start
  KeyCheckpoint = [&] {
    states.push_back(GameState::Now());
    PushKeys(MoveKeys("a1", "e2e4"));
    KeyCheckpoint = [&] {
      states.push_back(GameState::Now());
      HeadlessAdvanceHundredths(700);  // the player thinks: the clocks change at every turn
      PushKeys(MoveKeys("e4", "g1f3"));
      KeyCheckpoint = [&] {
        states.push_back(GameState::Now());
        PushKeys(F7);
        KeyCheckpoint = [&] {
          ExpectTheSame(GameState::Now(), states[1]);
          PushKeys(F7);
          KeyCheckpoint = [&] {
            ExpectTheSame(GameState::Now(), states[0]);
            PushKeys(F7);
            KeyCheckpoint = [&] {
              ExpectTheSame(GameState::Now(), states[0]);
              EXPECT_EQ(plyCount, 0);
              EXPECT_EQ(gameHistory.length, 0);
              EXPECT_STREQ(MoveHistory, "");
              PushKeys({KeyEsc});
            };
          };
        };
      };
    };
  };
  PlayGames();
  EndProgram();
  ASSERT_EQ(states.size(), 3u);
  EXPECT_NE(states[2].player, states[1].player) << "the player's clock was charged";
  EXPECT_EQ(ReadRecord(), Header + Trailer);
}

// A game the player lost goes on from before the player's last move: the end's texts are
// erased, the game is no longer over, the console says so, and the record loses its end.
// Earlier runs' games in the record stay as they were, in the same file.
TEST_F(TakeBack, AGameThatEndedGoesOn) {
  StartGame();
  CloseRecord();
  const std::string earlier = Header + "  1.  e2-e4      e7-e5\r\n" + Trailer;
  FILE *file = fopen(DefaultRecordPath, "wb");
  fputs((earlier + Header).c_str(), file);
  fclose(file);
  struct stat opened;
  ASSERT_EQ(stat(DefaultRecordPath, &opened), 0);
  OpenRecord(DefaultRecordPath);
  drawsEndGames = true;  // the record says how the game ended: that goes too
  for (const char *move : {"f2f3", "e7e5", "g2g4", "d8h4"}) PlayRecorded(move);
  EndOfGameCheck();
  drawsEndGames = false;
  ASSERT_TRUE(gameOver);
  ASSERT_EQ(gameEnd, BlackMates);
  ASSERT_EQ(ReadRecord(),
            earlier + Header + "  1.  f2-f3      e7-e5\r\n  2.  g2-g4     Qd8-h4\r\n{Black mates} 0-1\r\n");
  ASSERT_GT(CountPixels(0, EndTextTop, ScreenWidth, 16, ColourYellow), 0);
  testing::internal::CaptureStdout();
  EXPECT_TRUE(TakeBackPlayersMove());
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Game 1: moves taken back, the game goes on\n");
  EXPECT_FALSE(gameOver);
  EXPECT_EQ(gameEnd, NotEnded);
  EXPECT_EQ(CountPixels(0, EndTextTop, ScreenWidth, 16, ColourYellow), 0) << "the end text is erased";
  EXPECT_EQ(CountPixels(20, 220, 16 * 5, 46, ColourYellow), 0) << "GAME OVER is erased";
  EXPECT_EQ(Fen(), "rnbqkbnr/pppp1ppp/8/4p3/8/5P2/PPPPP1PP/RNBQKBNR w KQkq e6 0 2");
  EXPECT_EQ(ReadRecord(), earlier + Header + "  1.  f2-f3      e7-e5\r\n");
  struct stat now;
  ASSERT_EQ(stat(DefaultRecordPath, &now), 0);
  EXPECT_EQ(now.st_ino, opened.st_ino) << "the record was replaced, not cut";
  EndOfGameCheck();
  EXPECT_FALSE(gameOver);
}

// The record can be cut where it is a plain file or the null device; a pipe's reader has
// what was written, and a game whose record is a pipe takes nothing back.
TEST_F(TakeBack, WhereTheRecordCanBeCut) {
  ASSERT_EQ(mkfifo("pipe", 0600), 0);
  const int reader = open("pipe", O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  struct RecordCase {
    const char *path;
    bool cut;
  };
  for (const RecordCase &c : {RecordCase{"plain.txt", true}, {"/dev/null", true}, {"pipe", false}}) {
    SCOPED_TRACE(c.path);
    CloseRecord();
    OpenRecord(c.path);
    EXPECT_EQ(RecordCanBeCut(), c.cut);
    NewGame();
    for (const char *move : {"e2e4", "e7e5"}) PlayRecorded(move);
    EXPECT_EQ(TakeBackPlayersMove(), c.cut);
    EXPECT_EQ(plyCount, c.cut ? 0 : 2);
  }
  CloseRecord();
  EXPECT_EQ(ReadWholeFile("plain.txt"), Header);
  close(reader);
}

// A SIGKILL right after F7 leaves the record as the take-back cut it: it converts, with
// the moves before the one taken back.
class TakeBackDeathTest : public TakeBack {};

TEST_F(TakeBackDeathTest, AKillRightAfterF7LeavesARecordThatConverts) {
  EXPECT_EXIT(
      {
        KeyCheckpoint = [] {
          PushKeys(MoveKeys("a1", "e2e4"));
          KeyCheckpoint = [] {
            PushKeys(MoveKeys("e4", "g1f3"));
            KeyCheckpoint = [] {
              PushKeys(F7);
              KeyCheckpoint = [] { raise(SIGKILL); };
            };
          };
        };
        PlayGames();
      },
      testing::KilledBySignal(SIGKILL), "");
  const std::string record = ReadRecord();
  EXPECT_EQ(record.substr(0, Header.size() + 11), Header + "  1.  e2-e4") << record;
  EXPECT_EQ(record.size(), Header.size() + 24) << record;
  const std::string pgn = RecordAsPgn();
  EXPECT_NE(pgn.find("1. e4 "), std::string::npos) << pgn;
  EXPECT_EQ(pgn.find("Nf3"), std::string::npos) << pgn;
}

}  // namespace
