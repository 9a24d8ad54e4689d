// Scripted sessions with vgachess-uci through pipes. Every read has a deadline, so an
// engine that hangs fails the test instead of blocking it.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "game/game.h"

namespace {

int64_t NowMs() {
  timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return int64_t(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

bool StartsWith(const std::string &s, const char *prefix) { return s.rfind(prefix, 0) == 0; }

class Engine {
 public:
  Engine() {
    signal(SIGPIPE, SIG_IGN);
    int toChild[2], fromChild[2];
    if (pipe(toChild) != 0 || pipe(fromChild) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      dup2(toChild[0], 0);
      dup2(fromChild[1], 1);
      close(toChild[1]);
      close(fromChild[0]);
      execl(VGACHESS_UCI_BINARY, VGACHESS_UCI_BINARY, static_cast<char *>(nullptr));
      _exit(127);
    }
    close(toChild[0]);
    close(fromChild[1]);
    in_ = toChild[1];
    out_ = fromChild[0];
  }
  ~Engine() {
    if (in_ >= 0) close(in_);
    if (pid_ > 0 && !exited_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (out_ >= 0) close(out_);
  }

  void Send(const std::string &text) {
    std::string line = text + "\n";
    size_t done = 0;
    while (done < line.size()) {
      ssize_t n = write(in_, line.data() + done, line.size() - done);
      if (n <= 0) return;
      done += size_t(n);
    }
  }
  void CloseInput() {
    close(in_);
    in_ = -1;
  }

  // The next line, or false when none arrives within `timeoutMs`.
  bool ReadLine(std::string &line, int timeoutMs) {
    const int64_t deadline = NowMs() + timeoutMs;
    for (;;) {
      size_t end = buffer_.find('\n');
      if (end != std::string::npos) {
        line = buffer_.substr(0, end);
        buffer_.erase(0, end + 1);
        return true;
      }
      int64_t left = deadline - NowMs();
      if (left <= 0) return false;
      pollfd fd = {out_, POLLIN, 0};
      if (poll(&fd, 1, int(left)) <= 0) return false;
      char chunk[4096];
      ssize_t n = read(out_, chunk, sizeof chunk);
      if (n <= 0) return false;
      buffer_.append(chunk, size_t(n));
    }
  }

  // Reads lines until one starts with `prefix`; all lines read go into `seen`.
  bool Expect(const char *prefix, int timeoutMs = 10000, std::vector<std::string> *seen = nullptr) {
    const int64_t deadline = NowMs() + timeoutMs;
    std::string line;
    while (ReadLine(line, int(deadline - NowMs() > 0 ? deadline - NowMs() : 0))) {
      if (seen) seen->push_back(line);
      if (StartsWith(line, prefix)) {
        last_ = line;
        return true;
      }
    }
    return false;
  }
  const std::string &Last() const { return last_; }

  // The FEN that `d` prints.
  std::string Fen() {
    Send("d");
    if (!Expect("Fen: ")) return "";
    const std::string fen = last_.substr(5);
    Expect("Side to move: ");
    return fen;
  }

  // Waits for the process to end; its exit code, or -1 after the timeout.
  int WaitExit(int timeoutMs) {
    const int64_t deadline = NowMs() + timeoutMs;
    while (NowMs() < deadline) {
      int status;
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        exited_ = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      }
      usleep(10000);
    }
    return -1;
  }

 private:
  pid_t pid_ = -1;
  int in_ = -1, out_ = -1;
  bool exited_ = false;
  std::string buffer_, last_;
};

const char *const Kiwipete = "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1";

// The moves of the game position as the protocol writes them.
std::vector<std::string> LegalMoves() {
  LocateKings();
  GenerateMoves(sideToMove, 1);
  std::vector<std::string> moves;
  for (int i = 1; i <= MoveCount[1]; i++) {
    const MoveEntry &m = MoveTable[1][i];
    char text[6];
    CoordinateMove(m.fromFile, m.fromRank, m.toFile, m.toRank, text);
    if (m.kind == Promotion) strcat(text, "q");
    moves.push_back(text);
  }
  return moves;
}

std::string BestMoveOf(const std::string &line) {
  // "bestmove <move> [ponder <move>]"
  size_t start = strlen("bestmove ");
  size_t end = line.find(' ', start);
  return line.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

bool Contains(const std::vector<std::string> &moves, const std::string &move) {
  for (const std::string &m : moves)
    if (m == move) return true;
  return false;
}

}  // namespace

TEST(Uci, HandshakeNamesTheEngineAndItsOptions) {
  Engine engine;
  engine.Send("uci");
  std::vector<std::string> seen;
  ASSERT_TRUE(engine.Expect("uciok", 5000, &seen));
  EXPECT_EQ("id name vgachess", seen.front());
  EXPECT_TRUE(Contains(seen, "option name OwnBook type check default true"));
  EXPECT_TRUE(Contains(seen, "option name RandomRange type spin default 11 min 0 max 100"));
  engine.Send("isready");
  EXPECT_TRUE(engine.Expect("readyok", 5000));
}

TEST(Uci, SearchAfterAMoveGivesALegalMoveAndItsInfo) {
  SetStartPosition();
  ApplyGameMove(5, 2, 5, 4, Queen);
  const std::vector<std::string> legal = LegalMoves();
  for (const char *ownBook : {"false", "true"}) {
    Engine engine;
    engine.Send(std::string("setoption name OwnBook value ") + ownBook);
    engine.Send("position startpos moves e2e4");
    engine.Send("go depth 3");
    std::vector<std::string> seen;
    ASSERT_TRUE(engine.Expect("bestmove ", 20000, &seen)) << ownBook;
    EXPECT_TRUE(Contains(legal, BestMoveOf(engine.Last()))) << engine.Last();
    if (std::string(ownBook) == "false") {
      ASSERT_GE(seen.size(), 2u);
      const std::string &info = seen[seen.size() - 2];
      EXPECT_TRUE(StartsWith(info, "info depth ")) << info;
      EXPECT_NE(std::string::npos, info.find(" score ")) << info;
      EXPECT_NE(std::string::npos, info.find(" nodes ")) << info;
      EXPECT_NE(std::string::npos, info.find(" pv " + BestMoveOf(engine.Last()))) << info;
    }
  }
}

TEST(Uci, InfoFollowsEveryIterationAndTheTotalsPrecedeTheMove) {
  Engine engine;
  engine.Send("setoption name OwnBook value false");
  engine.Send("position fen " + std::string(Kiwipete));
  engine.Send("go depth 4");
  std::vector<std::string> seen;
  ASSERT_TRUE(engine.Expect("bestmove ", 20000, &seen));
  ASSERT_EQ(6u, seen.size());  // four iterations, the totals, the move
  long long previousNodes = 0;
  for (int i = 0; i < 5; i++) {
    const std::string &info = seen[size_t(i)];
    const int depth = i < 4 ? i + 1 : 4;
    EXPECT_TRUE(StartsWith(info, ("info depth " + std::to_string(depth) + " score cp ").c_str())) << info;
    const size_t at = info.find(" nodes ");
    ASSERT_NE(std::string::npos, at) << info;
    const long long nodes = std::stoll(info.substr(at + 7));
    EXPECT_GE(nodes, previousNodes) << info;
    previousNodes = nodes;
    EXPECT_NE(std::string::npos, info.find(" nps ")) << info;
    EXPECT_NE(std::string::npos, info.find(" time ")) << info;
  }
  // The totals name the move that is played, and the expected reply is legal after it.
  const std::string best = BestMoveOf(seen[5]);
  EXPECT_NE(std::string::npos, seen[4].find(" pv " + best)) << seen[4];
  const size_t ponder = seen[5].find(" ponder ");
  ASSERT_NE(std::string::npos, ponder) << seen[5];
  char reason[128];
  ASSERT_TRUE(LoadFen(Kiwipete, reason, sizeof reason));
  ApplyGameMove(best[0] - 'a' + 1, best[1] - '0', best[2] - 'a' + 1, best[3] - '0', Queen);
  EXPECT_TRUE(Contains(LegalMoves(), seen[5].substr(ponder + 8))) << seen[5];
}

TEST(Uci, InfiniteSearchRunsUntilStopAndAnswersIsReady) {
  Engine engine;
  engine.Send("setoption name OwnBook value false");
  engine.Send("position startpos");
  engine.Send("go infinite");
  std::vector<std::string> seen;
  EXPECT_FALSE(engine.Expect("bestmove", 500, &seen));  // nothing before the stop
  engine.Send("isready");
  ASSERT_TRUE(engine.Expect("readyok", 2000, &seen));
  for (const std::string &line : seen) EXPECT_FALSE(StartsWith(line, "bestmove")) << line;
  engine.Send("stop");
  ASSERT_TRUE(engine.Expect("bestmove ", 3000));
  SetStartPosition();
  EXPECT_TRUE(Contains(LegalMoves(), BestMoveOf(engine.Last()))) << engine.Last();
  engine.Send("isready");
  EXPECT_TRUE(engine.Expect("readyok", 2000));
}

TEST(Uci, QuitDuringASearchEndsTheProgram) {
  Engine engine;
  engine.Send("position fen " + std::string(Kiwipete));
  engine.Send("go infinite");
  EXPECT_FALSE(engine.Expect("bestmove", 300));
  engine.Send("quit");
  EXPECT_TRUE(engine.Expect("bestmove ", 3000));
  EXPECT_EQ(0, engine.WaitExit(3000));
}

TEST(Uci, EndOfInputEndsTheProgramEvenDuringASearch) {
  Engine engine;
  engine.Send("go infinite");
  engine.CloseInput();
  EXPECT_TRUE(engine.Expect("bestmove ", 3000));
  EXPECT_EQ(0, engine.WaitExit(3000));
}

TEST(Uci, SearchLimitsEndTheSearch) {
  Engine engine;
  engine.Send("setoption name OwnBook value false");
  engine.Send("position fen " + std::string(Kiwipete));
  struct Case {
    const char *go;
    int answerWithinMs;  // a hang guard, far above what the limit allows
  } cases[] = {
      {"go nodes 20000", 10000},
      {"go movetime 200", 3000},
      {"go wtime 300 btime 300", 3000},
      {"go wtime 60000 btime 60000 winc 600 binc 600 movestogo 40", 10000},
      {"go depth 2", 10000},
      {"go wtime -50 btime 1000", 3000},  // a clock that ran out still gets a move
  };
  for (const Case &c : cases) {
    engine.Send(c.go);
    EXPECT_TRUE(engine.Expect("bestmove ", c.answerWithinMs)) << c.go;
  }
  engine.Send("go nodes 20000");
  ASSERT_TRUE(engine.Expect("info ", 10000));
  std::vector<std::string> seen{engine.Last()};
  ASSERT_TRUE(engine.Expect("bestmove ", 10000, &seen));
  const std::string &final = seen[seen.size() - 2];
  const size_t at = final.find(" nodes ");
  ASSERT_NE(std::string::npos, at) << final;
  EXPECT_LE(std::stoll(final.substr(at + 7)), 20000 + 400) << final;  // the poll comes every 200 nodes
}

TEST(Uci, MateAndStalemateGiveNoMove) {
  Engine engine;
  engine.Send("position fen 7k/6Q1/6K1/8/8/8/8/8 b - - 0 1");  // mated
  engine.Send("go depth 3");
  std::vector<std::string> seen;
  ASSERT_TRUE(engine.Expect("bestmove", 5000, &seen));
  EXPECT_EQ("bestmove 0000", engine.Last());
  EXPECT_NE(std::string::npos, seen[seen.size() - 2].find("score mate 0"));
  engine.Send("position fen 7k/5Q2/6K1/8/8/8/8/8 b - - 0 1");  // stalemate
  engine.Send("go depth 3");
  ASSERT_TRUE(engine.Expect("bestmove", 5000));
  EXPECT_EQ("bestmove 0000", engine.Last());
}

TEST(Uci, MateInOneIsFoundAndReportedAsMate) {
  Engine engine;
  engine.Send("setoption name RandomRange value 0");
  engine.Send("position fen 6k1/5ppp/8/8/8/8/5PPP/3R2K1 w - - 0 1");
  engine.Send("go depth 4");
  std::vector<std::string> seen;
  ASSERT_TRUE(engine.Expect("bestmove ", 10000, &seen));
  EXPECT_EQ("d1d8", BestMoveOf(engine.Last()));
  EXPECT_NE(std::string::npos, seen[seen.size() - 2].find("score mate 1")) << seen[seen.size() - 2];
}

TEST(Uci, PerftMatchesTheKnownCounts) {
  struct Case {
    const char *position;
    int depth;
    long long nodes;  // a pawn promotes to a queen only
    int moves;
  } cases[] = {
      {"startpos", 4, 197281, 20},
      {"fen r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1", 3, 97862, 48},
      {"fen 8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1", 4, 43238, 14},
      {"fen r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1", 3, 8087, 6},
  };
  Engine engine;
  for (const Case &c : cases) {
    engine.Send(std::string("position ") + c.position);
    engine.Send("go perft " + std::to_string(c.depth));
    std::vector<std::string> seen;
    ASSERT_TRUE(engine.Expect("Nodes searched: ", 60000, &seen)) << c.position;
    EXPECT_EQ("Nodes searched: " + std::to_string(c.nodes), engine.Last()) << c.position;
    ASSERT_EQ(size_t(c.moves + 2), seen.size()) << c.position;
    EXPECT_EQ("", seen[seen.size() - 2]);
    long long sum = 0;
    for (int i = 0; i < c.moves; i++) {
      const size_t colon = seen[i].find(": ");
      ASSERT_NE(std::string::npos, colon) << seen[i];
      sum += std::stoll(seen[i].substr(colon + 2));
    }
    EXPECT_EQ(c.nodes, sum) << c.position;
  }
}

TEST(Uci, QuitRightAfterPerftStillPrintsTheCount) {
  Engine engine;
  engine.Send("go perft 4");
  engine.Send("quit");
  EXPECT_TRUE(engine.Expect("Nodes searched: 197281", 60000));
  EXPECT_EQ(0, engine.WaitExit(3000));
}

TEST(Uci, PerftDividesPromotionsWithTheirLetter) {
  Engine engine;
  engine.Send("position fen 8/P6k/8/8/8/8/8/K7 w - - 0 1");
  engine.Send("go perft 1");
  std::vector<std::string> seen;
  ASSERT_TRUE(engine.Expect("Nodes searched: ", 5000, &seen));
  EXPECT_TRUE(Contains(seen, "a7a8q: 1"));
}

TEST(Uci, DisplayShowsThePositionThatWasSet) {
  Engine engine;
  const char *fens[] = {
      "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
      "rnbqkbnr/ppp1p1pp/8/3pPp2/8/8/PPPP1PPP/RNBQKBNR w KQkq f6 0 3",
      "4k3/8/8/8/8/8/8/R3K3 b Q - 12 40",
  };
  for (const char *fen : fens) {
    engine.Send(std::string("position fen ") + fen);
    EXPECT_EQ(fen, engine.Fen());
  }
  engine.Send("position fen " + std::string(fens[0]));
  engine.Send("d");
  std::vector<std::string> seen;
  ASSERT_TRUE(engine.Expect("Side to move: ", 5000, &seen));
  EXPECT_EQ("Side to move: white", engine.Last());
  EXPECT_TRUE(Contains(seen, "8| r . . . k . . r |"));
  EXPECT_TRUE(Contains(seen, "1| R . . . K . . R |"));
}

TEST(Uci, MovesAreAppliedAsTheGameAppliesThem) {
  struct Case {
    const char *command;
    const char *fen;
  } cases[] = {
      {"position startpos moves e2e4",  // the double step gives the en-passant square
       "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1"},
      {"position startpos moves e2e4 e7e5 g1f3 b8c6 f1c4 g8f6 e1g1",  // castling takes the rook
       "r1bqkb1r/pppp1ppp/2n2n2/4p3/2B1P3/5N2/PPPP1PPP/RNBQ1RK1 b kq - 5 4"},
      {"position fen rnbqkbnr/ppp1p1pp/8/3pPp2/8/8/PPPP1PPP/RNBQKBNR w KQkq f6 0 3 moves e5f6",  // en passant
       "rnbqkbnr/ppp1p1pp/5P2/3p4/8/8/PPPP1PPP/RNBQKBNR b KQkq - 0 3"},
      {"position fen 8/P6k/8/8/8/8/8/K7 w - - 0 1 moves a7a8n",  // the fifth letter chooses the piece
       "N7/7k/8/8/8/8/8/K7 b - - 0 1"},
      {"position fen 8/P6k/8/8/8/8/8/K7 w - - 0 1 moves a7a8",  // a queen without it
       "Q7/7k/8/8/8/8/8/K7 b - - 0 1"},
      {"position fen r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1 moves h1h8",  // a captured corner rook
       "r3k2R/8/8/8/8/8/8/R3K3 b Qq - 0 1"},
      {"position fen r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 0 1 moves e8d8 a1b1 d8e8",  // a king that moved
       "r3k2r/8/8/8/8/8/8/1R2K2R w K - 3 3"},
  };
  Engine engine;
  for (const Case &c : cases) {
    engine.Send(c.command);
    EXPECT_EQ(c.fen, engine.Fen()) << c.command;
  }
}

TEST(Uci, BadInputIsAnsweredWithInfoStringAndKeepsThePosition) {
  const char *bad[] = {
      "position fen rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq",  // too few fields
      "position fen rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1 7",  // too many
      "position fen rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNX w KQkq - 0 1",  // bad character
      "position fen rnbqkbnr/ppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",   // short rank
      "position fen rnbq1bnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQ - 0 1",    // no black king
      "position fen rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBKKBNR w kq - 0 1",    // two white kings
      "position fen rnbqkbnP/pppppppp/8/8/8/8/PPPPPPP1/RNBQKBNR w KQq - 0 1",   // pawn on the last rank
      "position fen 4k3/8/8/8/8/8/4R3/4K3 w - - 0 1",                           // the side not to move in check
      "position fen rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - zero 1",  // counter
      "position fen",
      "position",
      "position startpos moves e2e5",   // illegal
      "position startpos moves e2e4 e2e4",  // illegal in the second position
      "position startpos moves e1g1",   // castling through pieces
      "position startpos moves e2",     // malformed
      "position startpos moves e2e4x",  // bad promotion letter
      "position startpos moves e2e4q",  // a promotion letter on a quiet move
      "position startpos moves i2i4",
      "position fen 7k/6Q1/6K1/8/8/8/8/8 b - - 0 1 moves h8g8",  // no move after mate
      "go perft 0",
      "go perft x",
      "setoption name RandomRange value 1000",
      "setoption name OwnBook value maybe",
      "setoption name NoSuchOption value 1",
      "frobnicate",
      "\x01\x02\x03\xff\xfe binary",
  };
  Engine engine;
  engine.Send("position fen r3k2r/8/8/3pP3/8/8/8/R3K2R w Kq d6 5 20");
  const std::string before = engine.Fen();
  ASSERT_EQ("r3k2r/8/8/3pP3/8/8/8/R3K2R w Kq d6 5 20", before);
  for (const char *line : bad) {
    engine.Send(line);
    EXPECT_TRUE(engine.Expect("info string ", 5000)) << line;
    EXPECT_EQ(before, engine.Fen()) << line;
  }
  // Input that must merely be survived.
  engine.Send("");
  engine.Send("   ");
  engine.Send(std::string(1 << 20, 'x'));
  engine.Send(std::string(1000, '\0') + "isready");
  engine.Send("position startpos moves " + std::string(200000, 'e'));
  engine.Send("isready");
  EXPECT_TRUE(engine.Expect("readyok", 10000));
  EXPECT_EQ(before, engine.Fen());
  engine.Send("position startpos");
  engine.Send("go depth 2");
  EXPECT_TRUE(engine.Expect("bestmove ", 10000));
}
