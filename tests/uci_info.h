// Included by tests/ only: the fields of the protocol's info lines, and a line of play
// replayed with our own generator.
#pragma once
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "game/game.h"

struct InfoLine {
  bool info = false;  // the line starts with "info" and is no "info string"
  int depth = -1, seldepth = -1, currmovenumber = -1, multipv = -1;
  long long nodes = -1, nps = -1, time = -1;
  std::string score;  // "cp 20" or "mate -3"; empty without a score
  bool lowerbound = false, upperbound = false;
  std::string currmove;
  std::vector<std::string> pv;
};

inline InfoLine ParseInfo(const std::string &text) {
  InfoLine info;
  std::istringstream in(text);
  std::string word;
  if (!(in >> word) || word != "info") return info;
  info.info = true;
  while (in >> word) {
    if (word == "string") {
      info.info = false;
      break;
    }
    if (word == "depth") in >> info.depth;
    if (word == "seldepth") in >> info.seldepth;
    if (word == "multipv") in >> info.multipv;
    if (word == "nodes") in >> info.nodes;
    if (word == "nps") in >> info.nps;
    if (word == "time") in >> info.time;
    if (word == "currmove") in >> info.currmove;
    if (word == "currmovenumber") in >> info.currmovenumber;
    if (word == "lowerbound") info.lowerbound = true;
    if (word == "upperbound") info.upperbound = true;
    if (word == "score") {
      std::string kind, value;
      in >> kind >> value;
      info.score = kind + " " + value;
    }
    if (word == "pv") {
      while (in >> word) info.pv.push_back(word);
    }
  }
  return info;
}

// The legal moves of the game position as the protocol writes them ("e7e8q").
inline std::vector<std::string> ProtocolMoves() {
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

// Plays `line` from `fen` with our generator as the judge: empty when every move is
// legal in turn, else which one is not.
inline std::string IllegalMoveOfLine(const std::string &fen, const std::vector<std::string> &line) {
  char reason[128];
  if (!LoadFen(fen.c_str(), reason, sizeof reason)) return "the test could not load " + fen;
  for (size_t i = 0; i < line.size(); i++) {
    bool legal = false;
    for (const std::string &m : ProtocolMoves()) legal = legal || m == line[i];
    if (!legal) return "move " + std::to_string(i + 1) + " (" + line[i] + ") of the line is illegal, from " + fen;
    const char *t = line[i].c_str();
    ApplyGameMove(t[0] - 'a' + 1, t[1] - '0', t[2] - 'a' + 1, t[3] - '0', Queen);
  }
  return "";
}
