// Included by tests/ only: vgachess-uci run through pipes, and the rules that every
// search's output keeps, as GUIs rely on them.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "tests/chess_helpers.h"
#include "tests/child_process.h"
#include "tests/uci_info.h"

inline const char *const Kiwipete = "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1";

inline bool StartsWith(const std::string &s, const char *prefix) { return s.rfind(prefix, 0) == 0; }

inline bool Contains(const std::vector<std::string> &moves, const std::string &move) {
  for (const std::string &m : moves)
    if (m == move) return true;
  return false;
}

// "bestmove <move> [ponder <move>]": the move.
inline std::string BestMoveOf(const std::string &line) {
  size_t start = strlen("bestmove ");
  size_t end = line.find(' ', start);
  return line.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

// The first `info string` line, where the engine says what it refused or ignored.
inline std::string FirstComplaint(const std::vector<std::string> &lines) {
  for (const std::string &line : lines)
    if (StartsWith(line, "info string")) return line;
  return "";
}

// A running vgachess-uci.
struct Engine : ChildProcess {
  Engine() { Start(VGACHESS_UCI_BINARY); }

  // The FEN that `d` prints.
  std::string Fen() {
    Send("d");
    if (!Expect("Fen: ")) return "";
    const std::string fen = Last().substr(5);
    Expect("Side to move: ");
    return fen;
  }
};

// What one search printed, from its `go` to its bestmove.
struct SearchOutput {
  std::vector<InfoLine> results;  // info lines with a score of the first (or only) line, in order
  std::vector<InfoLine> others;   // the further lines of MultiPV (multipv 2 and up), in order
  int progressLines = 0;          // info lines of a running iteration (currmove)
  int totalsLines = 0;            // info lines with the counters alone
  std::string best, ponder;
  std::string problem;  // the first rule broken, empty when there is none
};

// A score as a number that orders them: a mate in fewer moves is better.
inline long long ScoreOrder(const std::string &score) {
  std::istringstream in(score);
  std::string kind;
  long long value = 0;
  in >> kind >> value;
  if (kind != "mate") return value;
  return value > 0 ? 1000000 - value : -1000000 - value;
}

// Reads one search's lines and checks what every GUI relies on: each depth has one
// result at most, and only a whole iteration's result goes without a bound; a bounded
// or depthless result is the search's last word; progress lines name the running
// iteration and a legal root move; every line of play is legal move by move; the counters
// never go back; bestmove is the last result's first move and ponder its second. The
// further lines of MultiPV follow the first under its depth, ranked 2, 3, ... in order,
// each with another root move, none better than the one before, none with a bound.
inline SearchOutput ReadSearchOutput(const std::string &fen, const std::vector<std::string> &lines) {
  SearchOutput out;
  LoadPosition(fen.c_str());
  const std::vector<std::string> rootMoves = ProtocolMoves();
  int wholeDepth = 0;  // the deepest iteration reported whole
  long long nodes = 0;
  bool finalSeen = false;          // a bounded, depthless or totals line came
  InfoLine previous;               // the result line just before, of any rank
  std::vector<std::string> group;  // the root moves of the ranked lines of this depth
  auto fail = [&](const std::string &why, const std::string &line) {
    if (out.problem.empty()) out.problem = why + ": " + line;
  };
  for (const std::string &line : lines) {
    if (StartsWith(line, "bestmove ")) {
      std::istringstream in(line.substr(9));
      std::string word;
      in >> out.best >> word >> out.ponder;
      if (out.results.empty()) continue;
      const std::vector<std::string> &pv = out.results.back().pv;
      if (pv.empty() || pv[0] != out.best) fail("bestmove is not the last line's first move", line);
      if ((pv.size() >= 2 ? pv[1] : "") != out.ponder) fail("ponder is not the last line's second move", line);
      continue;
    }
    const InfoLine info = ParseInfo(line);
    if (!info.info) continue;
    if (info.nodes < nodes || info.nps < 0 || info.time < 0) fail("counters missing or going back", line);
    nodes = info.nodes;
    if (finalSeen) fail("a line after the search's last word", line);
    if (!info.score.empty()) {
      const std::string illegal = IllegalMoveOfLine(fen, info.pv);
      if (info.pv.empty() || !illegal.empty()) fail("no line of play, or " + illegal, line);
      const bool bounded = info.lowerbound || info.upperbound;
      if (info.multipv >= 2) {
        out.others.push_back(info);
        const bool follows = previous.info && std::max(previous.multipv, 1) == info.multipv - 1 &&
                             previous.depth == info.depth && info.depth >= 0;
        if (!follows) fail("a ranked line not right after the one above it, under its depth", line);
        if (bounded) fail("a ranked line with a bound", line);
        if (!info.pv.empty() && Contains(group, info.pv[0])) fail("a root move ranked twice", line);
        if (previous.info && ScoreOrder(info.score) > ScoreOrder(previous.score))
          fail("a ranked line above its betters", line);
        if (!info.pv.empty()) group.push_back(info.pv[0]);
        previous = info;
        continue;
      }
      out.results.push_back(info);
      previous = info;
      group.assign(1, info.pv.empty() ? "" : info.pv[0]);
      if (info.depth >= 0 && info.depth <= wholeDepth) fail("a depth reported twice or going back", line);
      if (info.depth >= 0 && !bounded) wholeDepth = info.depth;
      finalSeen = bounded || info.depth < 0;
      if (info.depth < 0 && bounded) fail("a bound without its depth", line);
    } else if (!info.currmove.empty()) {
      out.progressLines++;
      if (info.depth != wholeDepth + 1) fail("progress not under the running iteration", line);
      if (!Contains(rootMoves, info.currmove)) fail("currmove is no legal move", line);
      if (info.currmovenumber < 1 || info.currmovenumber > int(rootMoves.size())) fail("bad currmovenumber", line);
      if (!info.pv.empty()) fail("a line of play without a score", line);
    } else {
      out.totalsLines++;
      finalSeen = true;
      if (info.depth >= 0 || !info.pv.empty() || out.results.empty()) fail("totals that repeat a result", line);
    }
  }
  if (out.best.empty()) out.problem = "no bestmove";
  return out;
}

// `go infinite` stopped after `stopAfterMs`.
inline SearchOutput StoppedSearch(Engine &engine, const std::string &fen, int stopAfterMs) {
  engine.Send("position fen " + fen);
  engine.Send("go infinite");
  usleep(useconds_t(stopAfterMs) * 1000);
  engine.Send("stop");
  std::vector<std::string> seen;
  if (!engine.Expect("bestmove ", 5000, &seen)) {
    SearchOutput out;
    out.problem = "no bestmove after stop";
    return out;
  }
  return ReadSearchOutput(fen, seen);
}

inline SearchOutput SearchAndRead(Engine &engine, const std::string &fen, const std::string &go,
                                  int timeoutMs = 20000) {
  engine.Send("position fen " + fen);
  engine.Send(go);
  std::vector<std::string> seen;
  if (!engine.Expect("bestmove ", timeoutMs, &seen)) {
    SearchOutput out;
    out.problem = "no bestmove after " + go;
    return out;
  }
  return ReadSearchOutput(fen, seen);
}
