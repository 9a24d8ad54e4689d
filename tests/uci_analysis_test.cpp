// The protocol as analysis GUIs use it: results reported as they are found, pondering,
// searchmoves, MultiPV. Every read has a deadline, so an engine that hangs fails the test
// instead of blocking it; the deadlines are hang guards, far above what a search needs.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "game/game.h"
#include "tests/uci_session.h"

namespace {

const char *const QuietMiddlegame = "r4rk1/1pp1qppp/p1np1n2/2b1p1B1/2B1P1b1/P1NP1N2/1PP1QPPP/R4RK1 w - - 0 10";
const char *const MateInOne = "6k1/5ppp/8/8/8/8/5PPP/3R2K1 w - - 0 1";

// Reads lines until one for which `done` holds; false when none comes in time.
template <typename Done>
bool ReadUntil(Engine &engine, std::vector<std::string> &seen, int timeoutMs, Done done) {
  const int64_t deadline = MonotonicNowMs() + timeoutMs;
  std::string line;
  while (engine.ReadLine(line, int(deadline - MonotonicNowMs()))) {
    seen.push_back(line);
    if (done(line)) return true;
  }
  return false;
}

// The line after the last one read, when it comes within `timeoutMs`; empty otherwise.
std::string NextLine(Engine &engine, int timeoutMs) {
  std::string line;
  return engine.ReadLine(line, timeoutMs) ? line : "";
}

// An analysis engine: no book, no random bias, so its lines are the same at every run.
struct AnalysisEngine : Engine {
  AnalysisEngine() {
    Send("setoption name OwnBook value false");
    Send("setoption name RandomRange value 0");
  }
};

}  // namespace

// A search that ends by itself under `go infinite` has said what it found before the
// GUI's `stop`: a mate as soon as it is found (by the root move itself, or within an
// iteration, which ends the search there), and the last iteration a depth limit allows,
// with its totals. After that nothing but the bestmove comes: no line counts the wait for
// `stop` in its time. The mates are as Stockfish counts them.
TEST(UciAnalysis, WhatASearchFindsIsReportedBeforeStop) {
  struct Case {
    const char *fen;
    const char *go;
    const char *score;  // of the last result; empty: the search ends on its depth limit
    const char *best;
  } cases[] = {
      {MateInOne, "go infinite", "mate 1", "d1d8"},  // the root move mates, in the first iteration
      {"6k1/pp4p1/2p5/2bp4/8/P5Pb/1P3rrP/2BRRN1K b - - 0 1", "go infinite", "mate 2", "g2g1"},
      {"r1b1kb1r/pppp1ppp/5q2/4n3/3KP3/2N3PN/PPP4P/R1BQ1B1R b kq - 0 1", "go infinite", "mate 3", "f8c5"},
      {Kiwipete, "go infinite depth 4", "", ""},
  };
  AnalysisEngine engine;
  for (const Case &c : cases) {
    engine.Send(std::string("position fen ") + c.fen);
    engine.Send(c.go);
    std::vector<std::string> seen;
    const bool found = ReadUntil(engine, seen, 20000, [&](const std::string &line) {
      const InfoLine info = ParseInfo(line);
      if (*c.score) return info.score == c.score;
      return info.info && info.score.empty() && info.currmove.empty();  // the totals
    });
    ASSERT_TRUE(found) << c.fen << ": no " << (*c.score ? c.score : "totals") << " before stop";
    EXPECT_EQ("", NextLine(engine, 300)) << c.fen << ": the search has ended, its answer waits for stop";
    engine.Send("stop");
    const std::string answer = NextLine(engine, 5000);
    seen.push_back(answer);
    ASSERT_TRUE(StartsWith(answer, "bestmove ")) << c.fen << ": " << answer;
    const SearchOutput out = ReadSearchOutput(c.fen, seen);
    EXPECT_EQ("", out.problem) << c.fen;
    ASSERT_FALSE(out.results.empty()) << c.fen;
    if (*c.best) {
      EXPECT_EQ(c.best, out.best) << c.fen;
    }
    if (!*c.score) {
      EXPECT_EQ(4, out.results.back().depth) << c.fen;
    }
    EXPECT_FALSE(out.results.back().lowerbound || out.results.back().upperbound) << c.fen;
  }
}

// `go ponder` searches in the opponent's time: no bestmove comes before `ponderhit` or
// `stop`, however soon the search would have ended on its clock (a thirtieth of these
// three seconds), by a mate, a book move or a position without a move. After `ponderhit`
// it goes on as an ordinary search and ends by itself, on the clock of its `go`.
TEST(UciAnalysis, PonderingSendsNoBestmoveBeforePonderhitOrStop) {
  struct Case {
    const char *what;
    const char *position;
    const char *then;
    const char *best;  // empty: any legal move
  } cases[] = {
      {"a mate in one", "fen 6k1/5ppp/8/8/8/8/5PPP/3R2K1 w - - 0 1", "ponderhit", "d1d8"},
      {"a search on its clock", "fen r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1", "ponderhit",
       ""},
      {"a search stopped", "fen r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1", "stop", ""},
      {"a book move", "startpos moves e2e4", "ponderhit", ""},
      {"a side that is mated", "fen 7k/6Q1/6K1/8/8/8/8/8 b - - 0 1", "ponderhit", "0000"},
  };
  Engine engine;
  for (const auto &c : cases) {
    engine.Send(std::string("position ") + c.position);
    engine.Send("go ponder wtime 3000 btime 3000");
    std::vector<std::string> seen;
    EXPECT_FALSE(engine.Expect("bestmove", 700, &seen)) << c.what << ": a bestmove before " << c.then;
    engine.Send("isready");
    EXPECT_TRUE(engine.Expect("readyok", 5000, &seen)) << c.what;
    for (const std::string &line : seen) EXPECT_FALSE(StartsWith(line, "bestmove")) << c.what << ": " << line;
    engine.Send(c.then);
    ASSERT_TRUE(engine.Expect("bestmove ", 10000, &seen)) << c.what << ": no bestmove after " << c.then;
    const std::string best = BestMoveOf(engine.Last());
    if (*c.best) {
      EXPECT_EQ(c.best, best) << c.what;
    }
    if (std::string(c.what) == "a book move") {
      EXPECT_TRUE(Contains(seen, "info string book move " + best)) << c.what;
    }
    if (std::string(c.best) == "0000") continue;
    engine.Send("d");
    ASSERT_TRUE(engine.Expect("Fen: ", 5000)) << c.what;
    const std::string fen = engine.Last().substr(5);
    engine.Expect("Side to move: ", 5000);
    EXPECT_EQ("", ReadSearchOutput(fen, seen).problem) << c.what;
  }
}

// searchmoves restricts the root to the legal moves it names, up to the next word of
// `go`: the best move, every line and every root move in hand are among them. A single
// named move is not a forced one, so it is searched to the depth asked for. Moves that
// are not legal here are left out, with a word; when none is legal, every move is searched.
TEST(UciAnalysis, SearchmovesRestrictsTheRoot) {
  const char *const promotion = "1r2k3/P7/8/8/8/8/8/4K3 w - - 0 1";
  struct Case {
    const char *fen;
    const char *go;
    std::vector<std::string> allowed;  // empty: every legal move
    int depth;                         // the depth reached
    const char *complaint;             // the first info string, or empty
  } cases[] = {
      {Kiwipete, "go depth 3 searchmoves a2a3", {"a2a3"}, 3, ""},
      {Kiwipete, "go depth 5 searchmoves a2a3", {"a2a3"}, 5, ""},
      {Kiwipete, "go searchmoves e2a6 d5e6 b2b3 depth 4", {"e2a6", "d5e6", "b2b3"}, 4, ""},
      {Kiwipete, "go depth 3 searchmoves e1g1 e1c1", {"e1g1", "e1c1"}, 3, ""},
      {Kiwipete,
       "go depth 3 searchmoves a2a4 e1e2 x a2a4",
       {"a2a4"},
       3,
       "info string searchmoves e1e2: illegal in this position; left out"},
      {Kiwipete, "go depth 3 searchmoves e1e2 h1h8", {}, 3, "info string searchmoves e1e2: illegal in this position"},
      {promotion,
       "go depth 3 searchmoves a7b8n a7b8q",
       {"a7b8q"},
       3,
       "info string searchmoves a7b8n: the search promotes to a queen only; left out"},
      {promotion, "go depth 3 searchmoves a7a8q e1d2", {"a7a8q", "e1d2"}, 3, ""},
  };
  AnalysisEngine engine;
  for (const Case &c : cases) {
    engine.Send(std::string("position fen ") + c.fen);
    engine.Send(c.go);
    std::vector<std::string> seen;
    ASSERT_TRUE(engine.Expect("bestmove ", 20000, &seen)) << c.go;
    const SearchOutput out = ReadSearchOutput(c.fen, seen);
    EXPECT_EQ("", out.problem) << c.go;
    EXPECT_EQ(c.complaint, FirstComplaint(seen).substr(0, strlen(c.complaint))) << c.go;
    if (c.allowed.empty()) {
      EXPECT_TRUE(Contains(seen, "info string searchmoves names no legal move; searching every move")) << c.go;
      continue;
    }
    EXPECT_TRUE(Contains(c.allowed, out.best)) << c.go << ": " << out.best;
    ASSERT_FALSE(out.results.empty()) << c.go;
    EXPECT_EQ(c.depth, out.results.back().depth) << c.go;
    for (const std::string &line : seen) {
      const InfoLine info = ParseInfo(line);
      if (!info.pv.empty()) {
        EXPECT_TRUE(Contains(c.allowed, info.pv[0])) << c.go << ": " << line;
      }
      if (!info.currmove.empty()) {
        EXPECT_TRUE(Contains(c.allowed, info.currmove)) << c.go << ": " << line;
      }
    }
  }
}

// The best `count` root lines of a search to `depth` here in the test, by a root that
// cuts no root move short (more exact moves asked for than there are), each as the
// protocol writes it: "cp <score from the mover's side> pv <moves>".
std::vector<std::string> UncutRootLines(const char *fen, int depth, int count) {
  LoadPosition(fen);
  RandomRange = 0;
  MaxIterationDepth = int16_t(depth);
  ExactRootMoves = MaxMoves;
  MoveEntry best;
  int16_t score;
  ChooseComputerMove(sideToMove, plyCount, best, score, 2000000000);
  std::vector<std::string> lines;
  for (int r = 1; r <= count && r <= MoveCount[1]; r++) {
    const int16_t mine = sideToMove ? RootScore[r] : int16_t(-RootScore[r]);
    EXPECT_LT(abs(mine), MateThreshold) << fen;
    std::string line = "cp " + std::to_string(mine) + " pv";
    char texts[MaxPly + 1][6];
    const int playable = PlayableLine(RootLines[r].move, RootLines[r].length, texts);
    for (int i = 0; i < playable; i++) line += std::string(" ") + texts[i];
    lines.push_back(line);
  }
  RandomRange = DefaultRandomRange;
  MaxIterationDepth = LastIteration;
  ExactRootMoves = 1;
  return lines;
}

std::string ScoreAndLine(const InfoLine &info) {
  std::string text = info.score + " pv";
  for (const std::string &move : info.pv) text += " " + move;
  return text;
}

// MultiPV N reports the best N root moves of every iteration, each with its rank and its
// whole line (ReadSearchOutput holds them to their order and their depth), with exact
// values: the lines of the last iteration are those of a root that cuts no move short,
// also where the game's own margin would give some of them bounds.
TEST(UciAnalysis, MultiPvReportsTheBestLinesWithExactValues) {
  std::vector<MarginCutPosition> cases(std::begin(MarginCutPositions), std::end(MarginCutPositions));
  cases.push_back({Kiwipete, 5});
  cases.push_back({"7k/8/8/8/8/8/8/K6R b - - 0 1", 5});  // two legal moves: two lines
  AnalysisEngine engine;
  engine.Send("setoption name MultiPV value 3");
  for (const auto &c : cases) {
    const SearchOutput out = SearchAndRead(engine, c.fen, "go depth " + std::to_string(c.depth));
    EXPECT_EQ("", out.problem) << c.fen;
    const std::vector<std::string> expected = UncutRootLines(c.fen, c.depth, 3);
    const size_t others = expected.size() - 1;
    ASSERT_EQ(size_t(c.depth), out.results.size()) << c.fen;
    ASSERT_EQ(c.depth * others, out.others.size()) << c.fen;
    std::vector<std::string> last = {ScoreAndLine(out.results.back())};
    for (size_t k = out.others.size() - others; k < out.others.size(); k++) last.push_back(ScoreAndLine(out.others[k]));
    EXPECT_EQ(expected, last) << c.fen;
  }
  // Stopped at any moment, the lines keep their rules.
  for (int stopAfterMs : {5, 100, 400})
    EXPECT_EQ("", StoppedSearch(engine, QuietMiddlegame, stopAfterMs).problem) << "stop after " << stopAfterMs;
}

// Every line of play of searches with MultiPV and searchmoves, replayed by chess.js from
// its FEN move by move: positions with castling on both sides, en passant, promotions
// with and without a capture, and checks.
TEST(UciAnalysis, MultiPvAndSearchmovesLinesAreLegalForChessJs) {
  struct stat script;
  ASSERT_EQ(0, stat(VGACHESS_NODE_DIR "/node_modules/chess.js", &script))
      << "no chess.js in " VGACHESS_NODE_DIR ": run tools/install_test_deps.sh <build folder>";
  const char *const fens[] = {
      Kiwipete,
      "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1",
      "rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8",
      "rnbqkbnr/ppp1p1pp/8/3pPp2/8/8/PPPP1PPP/RNBQKBNR w KQkq f6 0 3",
      "rnbqkbnr/pppp1ppp/8/8/3Pp3/8/PPP1PPPP/RNBQKBNR b Kq d3 0 3",
      "1r2k3/P7/8/8/8/8/p7/4K2R w K - 0 40",
      "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1",
  };
  AnalysisEngine engine;
  engine.Send("setoption name MultiPV value 4");
  std::string lines;
  int searched = 0;
  for (const char *fen : fens) {
    LoadPosition(fen);
    const std::vector<std::string> legal = ProtocolMoves();
    std::string named;  // every other legal move
    for (size_t i = 0; i < legal.size(); i += 2) named += " " + legal[i];
    for (const std::string &go : {std::string("go depth 5"), "go depth 4 searchmoves" + named}) {
      const SearchOutput out = SearchAndRead(engine, fen, go);
      EXPECT_EQ("", out.problem) << fen << ", " << go;
      for (const std::vector<InfoLine> *group : {&out.results, &out.others})
        for (const InfoLine &info : *group) {
          lines += std::string(fen) + "|";
          for (const std::string &move : info.pv) lines += move + " ";
          lines += "\n";
          searched++;
        }
    }
  }
  ChildOptions options;
  options.arguments = {"node", VGACHESS_SOURCE_DIR "/tools/differential/replay_games.cjs", VGACHESS_NODE_DIR};
  options.errorsToOutput = true;
  const ChildRun run = RunChild("/usr/bin/env", options, lines, 120000);
  EXPECT_EQ(0u, run.output.rfind("ok ", 0)) << run.output;
  EXPECT_GT(searched, 100);
}
