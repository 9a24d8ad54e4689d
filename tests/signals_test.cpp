// The game ended from outside: SIGTERM, SIGINT and SIGHUP (a kill, Ctrl-C, the closed
// terminal that started it) end it as Esc does, while it waits for a key and while the
// computer thinks; SIGKILL loses nothing the game had written.
#include <gtest/gtest.h>

#include <signal.h>

#include <string>

#include "tests/game_window.h"
#include "tests/record_files.h"

namespace {

struct SignalCase {
  int number;
  const char *name;
  bool whileThinking;  // sent during the computer's search, else while a key is awaited
};

// The moves' keys from the cursor's start on a1: e2-e4 (the book answers at once) and
// a2-a3 (no book line: the computer searches its whole budget of 10 seconds).
const char *const E2E4 = "Right Right Right Right Up Return Up Up Return";
const char *const A2A3 = "Up Return Up Return";

TEST(Signals, EachTerminationSignalEndsTheGameAsEscDoes) {
  XServer server;
  ASSERT_EQ(server.problem, "");
  const SignalCase cases[] = {
      {SIGTERM, "SIGTERM", false}, {SIGINT, "SIGINT", false}, {SIGHUP, "SIGHUP", false},
      {SIGTERM, "SIGTERM", true},  {SIGINT, "SIGINT", true},  {SIGHUP, "SIGHUP", true},
  };
  for (const SignalCase &c : cases) {
    SCOPED_TRACE(std::string(c.name) + (c.whileThinking ? " while the computer thinks" : " while a key is awaited"));
    GameWindow game(server);
    ASSERT_TRUE(game.Start("5\n5\n0\n"));
    ASSERT_TRUE(game.FindWindow()) << game.game.Errors();
    std::string expected = Header + Trailer;
    if (c.whileThinking) {
      ASSERT_TRUE(game.Keys(A2A3));
      ASSERT_TRUE(game.RecordWhen([](const std::string &r) { return r.find("  1.  a2-a3") != std::string::npos; }));
      usleep(500000);
      expected = Header + "  1.  a2-a3" + Trailer;  // the closing lines complete White's open line
    } else {
      ASSERT_TRUE(game.RecordWhen([](const std::string &r) { return r == Header; }));
    }
    const int64_t sent = MonotonicNowMs();
    game.game.Signal(c.number);
    EXPECT_EQ(game.game.WaitExit(5000), 0) << game.game.Errors();
    EXPECT_LT(MonotonicNowMs() - sent, 3000) << "the search was not cut short";
    EXPECT_EQ(game.Record(), expected);
    EXPECT_EQ(game.game.Errors(), "");
  }
}

// Started with SIGHUP ignored (nohup, or a shell's background job with SIGINT), the game
// keeps it ignored: it outlives its terminal, as asked.
void IgnoreHangUp() { signal(SIGHUP, SIG_IGN); }

TEST(Signals, ASignalIgnoredAtTheStartStaysIgnored) {
  XServer server;
  ASSERT_EQ(server.problem, "");
  GameWindow game(server);
  ASSERT_TRUE(game.Start("5\n5\n0\n", IgnoreHangUp));
  ASSERT_TRUE(game.FindWindow()) << game.game.Errors();
  ASSERT_TRUE(game.RecordWhen([](const std::string &r) { return r == Header; }));
  game.game.Signal(SIGHUP);
  EXPECT_EQ(game.game.WaitExit(1500), -1) << "the game ended on an ignored SIGHUP";
  game.game.Signal(SIGTERM);
  EXPECT_EQ(game.game.WaitExit(5000), 0);
  EXPECT_EQ(game.Record(), Header + Trailer);
}

// Every move is on disk as soon as it is made: a killed game keeps them all, and the line
// of a White move the computer has not answered yet.
TEST(Signals, AKilledGameKeepsEveryMoveWritten) {
  XServer server;
  ASSERT_EQ(server.problem, "");
  GameWindow game(server);
  ASSERT_TRUE(game.Start("5\n5\n0\n"));
  ASSERT_TRUE(game.FindWindow()) << game.game.Errors();
  ASSERT_TRUE(game.Keys(E2E4));
  ASSERT_TRUE(game.RecordWhen([](const std::string &r) { return r.size() >= Header.size() + 24; }));
  // The knight from g1 to f3: from e4 (where the cursor stays) right 2, down 3; then up 2, left 1.
  ASSERT_TRUE(game.Keys("Right Right Down Down Down Return Up Up Left Return"));
  ASSERT_TRUE(game.RecordWhen([](const std::string &r) { return r.size() >= Header.size() + 48; }));
  const std::string written = game.Record();
  ASSERT_EQ(written.size(), Header.size() + 48) << written;
  EXPECT_EQ(written.substr(Header.size(), 11), "  1.  e2-e4");
  EXPECT_EQ(written.substr(Header.size() + 24, 11), "  2. Ng1-f3");
  game.game.Signal(SIGKILL);
  EXPECT_EQ(game.game.WaitExit(5000), 128 + SIGKILL);
  EXPECT_EQ(game.Record(), written);
}

}  // namespace
