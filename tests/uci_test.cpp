// Scripted sessions with vgachess-uci through pipes. Every read has a deadline, so an
// engine that hangs fails the test instead of blocking it.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "game/game.h"
#include "tests/uci_session.h"

TEST(Uci, HandshakeNamesTheEngineAndItsOptions) {
  Engine engine;
  engine.Send("uci");
  std::vector<std::string> seen;
  ASSERT_TRUE(engine.Expect("uciok", 5000, &seen));
  ASSERT_GE(seen.size(), 2u);
  EXPECT_EQ(std::string("id name vgachess ") + VersionText, seen[0]);  // the version --version prints
  EXPECT_EQ("id author the vgachess developers", seen[1]);
  EXPECT_TRUE(Contains(seen, "option name OwnBook type check default true"));
  EXPECT_TRUE(Contains(seen, "option name RandomRange type spin default 11 min 0 max 100"));
  EXPECT_TRUE(Contains(seen, "option name Ponder type check default false"));
  EXPECT_TRUE(Contains(seen, "option name MultiPV type spin default 1 min 1 max 250"));
  engine.Send("isready");
  EXPECT_TRUE(engine.Expect("readyok", 5000));
}

const char *const StartAfterE4 = "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1";
const char *const QuietMiddlegame = "r4rk1/1pp1qppp/p1np1n2/2b1p1B1/2B1P1b1/P1NP1N2/1PP1QPPP/R4RK1 w - - 0 10";

TEST(Uci, SearchAfterAMoveGivesALegalMoveFromTheBookOrTheSearch) {
  for (const char *ownBook : {"false", "true"}) {
    Engine engine;
    engine.Send(std::string("setoption name OwnBook value ") + ownBook);
    engine.Send("position startpos moves e2e4");
    engine.Send("go depth 3");
    std::vector<std::string> seen;
    ASSERT_TRUE(engine.Expect("bestmove ", 20000, &seen)) << ownBook;
    const SearchOutput out = ReadSearchOutput(StartAfterE4, seen);
    EXPECT_EQ("", out.problem) << ownBook;
    LoadPosition(StartAfterE4);
    EXPECT_TRUE(Contains(ProtocolMoves(), out.best)) << engine.Last();
    EXPECT_EQ(std::string(ownBook) == "false" ? 3u : 0u, out.results.size()) << ownBook;
  }
}

TEST(Uci, EveryIterationIsReportedOnceWithItsWholeLine) {
  Engine engine;
  engine.Send("setoption name OwnBook value false");
  for (const char *fen : {Kiwipete, StartAfterE4, QuietMiddlegame}) {
    const SearchOutput out = SearchAndRead(engine, fen, "go depth 5");
    EXPECT_EQ("", out.problem) << fen;
    ASSERT_EQ(5u, out.results.size()) << fen;
    for (int depth = 1; depth <= 5; depth++) {
      const InfoLine &result = out.results[size_t(depth - 1)];
      EXPECT_EQ(depth, result.depth) << fen;
      EXPECT_GE(result.seldepth, 2) << fen;
      EXPECT_FALSE(result.lowerbound || result.upperbound) << fen;
    }
    // The whole iteration's result is not repeated: the counters alone follow it.
    EXPECT_EQ(1, out.totalsLines) << fen;
    EXPECT_GE(out.results.back().pv.size(), 3u) << fen << ": the line stops short of the depth";
    EXPECT_FALSE(out.ponder.empty()) << fen;
  }
}

// A stop or a node limit cuts an iteration short. Node limits make the cut points the
// same at every run: these three end in each of the ways a search can leave its last
// iteration (found by trying limits on this position; the node counts are the search's
// signature, so they stay).
TEST(Uci, CutShortSearchesKeepEveryDepthToOneResult) {
  enum LastWord { BestOfTheCutIteration, OlderMoveAhead, LastWholeResult };
  struct Case {
    const char *go;
    LastWord last;
  } cases[] = {
      {"go nodes 6000", BestOfTheCutIteration},  // depth 2 under way: its best so far, a lower bound
      {"go nodes 6400", LastWholeResult},        // depth 3 has only begun: depth 2 stands
      {"go nodes 12400", OlderMoveAhead},        // depth 4's first move fell below another's depth 3 value
  };
  Engine engine;
  engine.Send("setoption name OwnBook value false");
  engine.Send("setoption name RandomRange value 0");
  for (const Case &c : cases) {
    const SearchOutput out = SearchAndRead(engine, Kiwipete, c.go);
    EXPECT_EQ("", out.problem) << c.go;
    ASSERT_FALSE(out.results.empty()) << c.go;
    const InfoLine &last = out.results.back();
    EXPECT_EQ(c.last == BestOfTheCutIteration, last.lowerbound) << c.go;
    EXPECT_EQ(c.last == OlderMoveAhead, last.depth < 0) << c.go;
    EXPECT_EQ(c.last == LastWholeResult, out.totalsLines == 1) << c.go;
  }
  for (int stopAfterMs : {5, 60, 250, 900})
    EXPECT_EQ("", StoppedSearch(engine, QuietMiddlegame, stopAfterMs).problem) << "stop after " << stopAfterMs;
}

// While an iteration runs, the GUI hears from the engine at least once a second.
// The gaps are read from the engine's own time stamps, so a busy machine that is slow to
// pass the lines on does not make the search look silent; a search that prints only when an
// iteration ends shows long gaps in them all the same.
TEST(Uci, ProgressComesAtLeastOnceASecond) {
  Engine engine;
  engine.Send("setoption name OwnBook value false");
  engine.Send("position fen " + std::string(Kiwipete));
  engine.Send("go infinite");
  std::vector<std::string> seen;
  const int64_t end = MonotonicNowMs() + 3500;
  std::string line;
  int64_t lastStamp = 0, longest = 0;
  while (MonotonicNowMs() < end && engine.ReadLine(line, int(end - MonotonicNowMs()))) {
    seen.push_back(line);
    const InfoLine info = ParseInfo(line);
    if (!info.info || info.time < 0) continue;
    longest = std::max(longest, int64_t(info.time) - lastStamp);
    lastStamp = info.time;
  }
  engine.Send("stop");
  ASSERT_TRUE(engine.Expect("bestmove ", 5000, &seen));
  EXPECT_GE(lastStamp, 2000) << "the search's time stamps should reach the end of the watch";
  EXPECT_LE(longest, 1500) << "the longest gap between the search's time stamps, in ms";
  const SearchOutput out = ReadSearchOutput(Kiwipete, seen);
  EXPECT_EQ("", out.problem);
  EXPECT_GE(out.progressLines, 1);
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
  StartNewGame();
  EXPECT_TRUE(Contains(ProtocolMoves(), BestMoveOf(engine.Last()))) << engine.Last();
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

// Nobody is left to stop the search, so it ends; the lines that came before the end of
// input are still carried out.
TEST(Uci, EndOfInputEndsTheProgramEvenDuringASearch) {
  Engine engine;
  engine.Write("go infinite\nposition startpos moves e2e4\nd\n");
  engine.CloseInput();
  EXPECT_TRUE(engine.Expect("bestmove ", 3000));
  ASSERT_TRUE(engine.Expect("Fen: ", 3000));
  EXPECT_EQ(std::string("Fen: ") + StartAfterE4, engine.Last());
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

// Limits a script may send that a GUI would not. None may turn into a search without
// end: a tiny time gives a quick move, a limit of 0 or less the first iteration alone,
// and a clock too large for the budget the longest search the budget holds.
TEST(Uci, HostileLimitsGiveAMoveAndNeverASearchWithoutEnd) {
  enum Answer { QuickMove, FirstIterationOnly, UntilStop };
  struct Case {
    const char *go;
    Answer answer;
  } cases[] = {
      {"go movetime 1", QuickMove},  // less than the margin kept back for the GUI
      {"go movetime 14", QuickMove},
      {"go wtime 5 btime 5 movetime 10", QuickMove},
      {"go wtime 100000 btime 100000 movetime 3", QuickMove},
      {"go wtime 20 btime 20 movetime 600000", QuickMove},  // the clock is the shorter limit
      {"go depth 0", FirstIterationOnly},
      {"go depth -4", FirstIterationOnly},
      {"go nodes 0", FirstIterationOnly},
      {"go nodes -1", FirstIterationOnly},
      {"go movetime 0", FirstIterationOnly},
      {"go movetime -15", FirstIterationOnly},
      {"go mate 0", FirstIterationOnly},
      {"go mate -3", FirstIterationOnly},
      {"go wtime 0 btime 0", FirstIterationOnly},
      {"go wtime -50 btime 1000", FirstIterationOnly},
      {"go wtime 644245095300 btime 644245095300", UntilStop},          // a budget beyond 32 bits
      {"go wtime 9999999999999999 btime 9999999999999999", UntilStop},  // sixteen digits
      {"go movetime 99999999999999999999999", UntilStop},
      {"go wtime 300000 btime 300000 winc 9223372036854775807 binc 9223372036854775807", UntilStop},
  };
  Engine engine;
  engine.Send("setoption name OwnBook value false");
  engine.Send("position fen " + std::string(Kiwipete));
  LoadPosition(Kiwipete);
  const std::vector<std::string> legal = ProtocolMoves();
  for (const Case &c : cases) {
    engine.Send(c.go);
    std::vector<std::string> seen;
    if (c.answer == UntilStop) {
      EXPECT_FALSE(engine.Expect("bestmove", 300, &seen)) << c.go;
      engine.Send("stop");
    }
    if (!engine.Expect("bestmove ", 3000, &seen)) {  // a hang guard, far above what the limit allows
      ADD_FAILURE() << c.go << ": no move";
      engine.Send("stop");
      engine.Expect("bestmove ", 3000);
      continue;
    }
    EXPECT_TRUE(Contains(legal, BestMoveOf(engine.Last()))) << c.go << ": " << engine.Last();
    EXPECT_EQ("", FirstComplaint(seen)) << c.go;
    const SearchOutput out = ReadSearchOutput(Kiwipete, seen);
    EXPECT_EQ("", out.problem) << c.go;
    if (c.answer == FirstIterationOnly) {
      ASSERT_EQ(1u, out.results.size()) << c.go;
      EXPECT_EQ(1, out.results[0].depth) << c.go;
    }
  }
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

// A perft counts for as long as it is let, so `stop`, `quit` and a new `go` must end it
// as they end a search (the end of input ends a search only); and commands that arrive
// during the work faster than they can be put aside end the work rather than being lost.
TEST(Uci, RunningWorkEndsWhenAskedAndKeepsEveryCommand) {
  enum Then { Stop, NewSearch, Quit, Flood };
  struct Case {
    const char *work;
    Then then;
  } cases[] = {
      {"go perft 20", Stop}, {"perft 20", Stop},     {"go perft 20", NewSearch},
      {"go perft 20", Quit}, {"go perft 20", Flood}, {"go infinite", Flood},
  };
  const std::string before = "r3k2r/8/8/3pP3/8/8/8/R3K2R w Kq d6 5 20";
  const std::string flooded = "4k3/8/8/8/8/8/8/R3K3 b Q - 12 40";
  for (const Case &c : cases) {
    static const char *const thenNames[] = {"stop", "go depth 1", "quit", "a flood"};
    const std::string label = std::string(c.work) + ", then " + thenNames[c.then];
    Engine engine;
    engine.Send("setoption name OwnBook value false");
    engine.Send("position fen " + before);
    engine.Send(c.work);
    std::vector<std::string> seen;
    EXPECT_FALSE(engine.Expect("Nodes searched: ", 200, &seen)) << label;  // it is at work
    const bool perft = std::string(c.work).find("perft") != std::string::npos;
    if (c.then == Quit) {
      engine.Send("quit");
      EXPECT_EQ(0, engine.WaitExit(3000)) << label;
      continue;
    }
    if (c.then == Stop) engine.Send("stop");
    if (c.then == NewSearch) engine.Send("go depth 1");
    if (c.then == Flood) {
      // Far more than fits aside, then the position that counts.
      std::string lines;
      for (int i = 0; i < 4000; i++) lines += "position startpos moves e2e4 e7e5 g1f3\n";
      engine.Write(lines);
      engine.Send("position fen " + flooded);
    }
    if (perft && !engine.Expect("Nodes searched: ", 3000, &seen)) {
      ADD_FAILURE() << label << ": the perft goes on";
      continue;
    }
    if (perft) {
      EXPECT_EQ("Nodes searched: 0 (incomplete)", engine.Last()) << label;  // no root move was finished
    }
    if (c.then == NewSearch || !perft) {
      EXPECT_TRUE(engine.Expect("bestmove ", 3000, &seen)) << label;
    }
    EXPECT_EQ(c.then == Flood ? flooded : before, engine.Fen()) << label;
    EXPECT_EQ("", FirstComplaint(seen)) << label;
  }
}

// The moves a stopped perft lists have their whole counts, and its total is theirs.
TEST(Uci, StoppedPerftListsOnlyWholeCounts) {
  Engine engine;
  engine.Send("position fen " + std::string(Kiwipete));
  engine.Send("go perft 5");
  std::vector<std::string> seen;
  if (engine.Expect("Nodes searched: ", 100, &seen)) GTEST_SKIP() << "the perft ended before the stop";
  engine.Send("stop");
  ASSERT_TRUE(engine.Expect("Nodes searched: ", 3000, &seen));
  const std::string total = engine.Last().substr(strlen("Nodes searched: "));
  long long sum = 0;
  for (const std::string &line : seen) {
    const size_t colon = line.find(": ");
    if (colon != 4 && colon != 5) continue;
    LoadPosition(Kiwipete);
    PlayGameMove(line.substr(0, colon).c_str());
    const long long nodes = std::stoll(line.substr(colon + 2));
    EXPECT_EQ(Perft(4), uint64_t(nodes)) << line;
    sum += nodes;
  }
  EXPECT_EQ(std::to_string(sum) + " (incomplete)", total);
}

// A script that pipes in a perft wants its count: the end of input does not cut it
// short, and the lines after it are still carried out before the program ends.
TEST(Uci, PipedPerftRunsToItsCount) {
  LoadPosition(Kiwipete);
  const uint64_t nodes = Perft(4);
  Engine engine;
  engine.Write("position fen " + std::string(Kiwipete) + "\ngo perft 4\nposition startpos moves e2e4\nd\n");
  engine.CloseInput();
  std::vector<std::string> seen;
  ASSERT_TRUE(engine.Expect("Nodes searched: ", 60000, &seen));
  EXPECT_EQ("Nodes searched: " + std::to_string(nodes), engine.Last());
  ASSERT_TRUE(engine.Expect("Fen: ", 5000));
  EXPECT_EQ(std::string("Fen: ") + StartAfterE4, engine.Last());
  EXPECT_EQ(0, engine.WaitExit(5000));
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

// Bad input is answered with an info string. A refused `position` leaves no position:
// until the next one is set, a search answers `bestmove 0000` and says why (after `stop`
// under `go infinite` or `go ponder`), and `d` and perft show nothing; any other bad line
// leaves the position as it was.
TEST(Uci, BadInputIsAnsweredWithInfoStringAndARefusedPositionLeavesNone) {
  const char *bad[] = {
      "position fen rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq",           // too few fields
      "position fen rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1 7",   // too many
      "position fen rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNX w KQkq - 0 1",     // bad character
      "position fen rnbqkbnr/ppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",      // short rank
      "position fen rnbq1bnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQ - 0 1",       // no black king
      "position fen rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBKKBNR w kq - 0 1",       // two white kings
      "position fen rnbqkbnP/pppppppp/8/8/8/8/PPPPPPP1/RNBQKBNR w KQq - 0 1",      // pawn on the last rank
      "position fen 4k3/8/8/8/8/8/4R3/4K3 w - - 0 1",                              // the side not to move in check
      "position fen rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - zero 1",  // counter
      "position fen",
      "position",
      "position startpos moves e2e5",       // illegal
      "position startpos moves e2e4 e2e4",  // illegal in the second position
      "position startpos moves e1g1",       // castling through pieces
      "position startpos moves e2",         // malformed
      "position startpos moves e2e4x",      // bad promotion letter
      "position startpos moves e2e4q",      // a promotion letter on a quiet move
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
  const std::string before = "r3k2r/8/8/3pP3/8/8/8/R3K2R w Kq d6 5 20";  // Black's last move was d7d5
  Engine engine;
  for (const char *line : bad) {
    engine.Send("position fen " + before);
    ASSERT_EQ(before, engine.Fen()) << "after " << line;  // a position set again is there again
    engine.Send(line);
    ASSERT_TRUE(engine.Expect("info string ", 5000)) << line;
    const std::string refusal = engine.Last();
    if (!StartsWith(line, "position")) {
      EXPECT_EQ(before, engine.Fen()) << line;
      continue;
    }
    // The reason goes with every answer that finds no position.
    const std::string reason = refusal.substr(strlen("info string "), refusal.find(';') - strlen("info string "));
    EXPECT_EQ("info string " + reason + "; no position to search until the next one is set", refusal) << line;
    for (const char *go : {"go depth 3", "go wtime 1000 btime 1000", "go infinite", "go ponder"}) {
      engine.Send(go);
      std::vector<std::string> seen;
      if (StartsWith(go, "go infinite") || StartsWith(go, "go ponder")) {
        EXPECT_FALSE(engine.Expect("bestmove", 200, &seen)) << line << ", " << go;
        engine.Send("stop");
      }
      ASSERT_TRUE(engine.Expect("bestmove", 5000, &seen)) << line << ", " << go;
      EXPECT_EQ("bestmove 0000", engine.Last()) << line << ", " << go;
      EXPECT_EQ("info string no position to search: " + reason, FirstComplaint(seen)) << line << ", " << go;
    }
    engine.Send("d");
    ASSERT_TRUE(engine.Expect("info string ", 5000)) << line;
    EXPECT_EQ("info string no position to show: " + reason, engine.Last()) << line;
    engine.Send("go perft 1");
    ASSERT_TRUE(engine.Expect("info string ", 5000)) << line;
    EXPECT_EQ("info string no position to count: " + reason, engine.Last()) << line;
  }
  // A new game is a position too.
  engine.Send("position");
  engine.Send("ucinewgame");
  EXPECT_EQ("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", engine.Fen());
  // Input that must merely be survived.
  engine.Send("position fen " + before);
  engine.Send("");
  engine.Send("   ");
  engine.Send(std::string(1 << 20, 'x'));
  engine.Send(std::string(1000, '\0') + "isready");
  engine.Send("position startpos moves " + std::string(200000, 'e'));  // too long to be read at all
  engine.Send("isready");
  EXPECT_TRUE(engine.Expect("readyok", 10000));
  EXPECT_EQ(before, engine.Fen());
  engine.Send("position startpos");
  engine.Send("go depth 2");
  EXPECT_TRUE(engine.Expect("bestmove ", 10000));
}

namespace {

int WeakestSpinElo() { return StrengthLevels[1].elo < 1000 ? StrengthLevels[1].elo : 1000; }

// The lines of a search without their clock readings (nps, time) and without the
// progress lines, which come by the clock.
std::vector<std::string> SearchLines(Engine &engine, const std::string &go) {
  engine.Send(go);
  std::vector<std::string> seen, lines;
  EXPECT_TRUE(engine.Expect("bestmove ", 30000, &seen)) << go;
  for (std::string &line : seen) {
    if (!ParseInfo(line).currmove.empty()) continue;
    const size_t nps = line.find(" nps "), pv = line.find(" pv ");
    if (nps != std::string::npos) line.erase(nps, (pv != std::string::npos ? pv : line.size()) - nps);
    lines.push_back(line);
  }
  return lines;
}

}  // namespace

TEST(Uci, StrengthOptionsAreListedAndHeldWithinTheirRange) {
  const int weakest = WeakestSpinElo(), strongest = StrengthLevels[StrongestLevel].elo;
  ASSERT_LE(weakest, 1000);
  Engine engine;
  engine.Send("uci");
  std::vector<std::string> seen;
  ASSERT_TRUE(engine.Expect("uciok", 5000, &seen));
  EXPECT_TRUE(Contains(seen, "option name UCI_LimitStrength type check default false"));
  const std::string spin = "option name UCI_Elo type spin default " + std::to_string(strongest) + " min " +
                           std::to_string(weakest) + " max " + std::to_string(strongest);
  EXPECT_TRUE(Contains(seen, spin));
  const std::string below = std::to_string(weakest - 1);
  const struct {
    std::string value;
    std::string answer;  // the start of the info string
  } cases[] = {
      {below, "info string UCI_Elo " + below + " is outside " + std::to_string(weakest) + " to " +
                  std::to_string(strongest) + "; set to " + std::to_string(weakest)},
      {"-5000", "info string UCI_Elo -5000 is outside"},
      {"99999999999", "info string UCI_Elo 99999999999 is outside"},
      {"fast", "info string UCI_Elo takes a number, not: fast"},
      {"", "info string UCI_Elo takes a number, not"},
  };
  for (const auto &c : cases) {
    engine.Send("setoption name UCI_Elo value " + c.value);
    ASSERT_TRUE(engine.Expect("info string", 5000)) << c.value;
    EXPECT_TRUE(StartsWith(engine.Last(), c.answer.c_str())) << engine.Last();
  }
  engine.Send("setoption name UCI_LimitStrength value maybe");
  ASSERT_TRUE(engine.Expect("info string", 5000));
  EXPECT_EQ("info string UCI_LimitStrength takes true or false, not: maybe", engine.Last());
  // Held at the weakest: the weakest level's depth, however deep the search is asked to go.
  engine.Send("setoption name UCI_Elo value " + below);
  engine.Send("setoption name UCI_LimitStrength value true");
  engine.Send("setoption name OwnBook value false");
  engine.Send("position fen " + std::string(Kiwipete));
  const std::vector<std::string> lines = SearchLines(engine, "go depth 20");
  int deepest = 0;
  for (const std::string &line : lines) deepest = std::max(deepest, ParseInfo(line).depth);
  EXPECT_EQ(StrengthLevels[1].depthCap, deepest);
}

// Options at their defaults, or set and set back, and the analyses run before leave the
// engine's searches as they were: the same lines, scores and node counts.
TEST(Uci, WithoutTheLimitOrTheAnalysisOptionsTheSearchIsUnchanged) {
  const char *setup[] = {"setoption name RandomRange value 0", "setoption name OwnBook value false"};
  Engine plain;
  for (const char *line : setup) plain.Send(line);
  plain.Send("position fen " + std::string(Kiwipete));
  const std::vector<std::string> expected = SearchLines(plain, "go depth 5");
  const std::string elo = "setoption name UCI_Elo value " + std::to_string(WeakestSpinElo());
  const struct {
    const char *what;
    std::vector<std::string> before;  // sent before the search; each `go` among them ends in a bestmove
  } cases[] = {
      {"UCI_Elo alone", {elo}},
      {"a level switched off again",
       {"setoption name UCI_LimitStrength value true", elo, "position startpos moves e2e4", "go depth 3",
        "setoption name UCI_LimitStrength value false"}},
      {"MultiPV 1 and Ponder set", {"setoption name MultiPV value 1", "setoption name Ponder value true"}},
      {"MultiPV set back to 1 after a search with three lines",
       {"setoption name MultiPV value 3", "position fen " + std::string(Kiwipete), "go depth 3",
        "setoption name MultiPV value 1"}},
      {"a search with searchmoves before", {"position fen " + std::string(Kiwipete), "go depth 3 searchmoves a2a3"}},
      {"a pondering search before", {"position fen " + std::string(Kiwipete), "go ponder depth 3", "ponderhit"}},
  };
  for (const auto &c : cases) {
    Engine engine;
    for (const std::string &line : c.before) engine.Send(line);
    for (const std::string &line : c.before)
      if (StartsWith(line, "go")) {
        EXPECT_TRUE(engine.Expect("bestmove ", 30000)) << c.what;
      }
    for (const char *line : setup) engine.Send(line);
    engine.Send("position fen " + std::string(Kiwipete));
    EXPECT_EQ(expected, SearchLines(engine, "go depth 5")) << c.what;
  }
}
