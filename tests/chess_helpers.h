// Included by tests/ only: loading positions, naming moves and playing them at the game
// level, as the tests of every layer need them.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "engine/engine.h"
#include "game/game.h"

// Positions where the root's margin cuts some of the best three root moves short at
// this depth, so that their values are bounds (RandomRange 0).
struct MarginCutPosition {
  const char *fen;
  int depth;
};
inline const MarginCutPosition MarginCutPositions[] = {
    {"8/8/1k6/7P/8/8/4K3/8 w - - 3 79", 4},
    {"2kR1bn1/pp3p1r/6p1/P1p2p1p/8/8/1P3PPP/2B1K1R1 b - - 2 21", 5},
    {"1nb4r/3pnkpp/p3p3/1p6/1P4PP/3P4/3KPP2/2r2BNR b - - 2 16", 5},
};

// Loads a FEN as the game position; the test fails when it is refused.
inline void LoadPosition(const char *fen) {
  char reason[128];
  ASSERT_TRUE(LoadFen(fen, reason, sizeof reason)) << fen << ": " << reason;
}

// The squares of a coordinate move such as "e2e4" (kind Quiet); a malformed text fails the test.
inline MoveEntry MoveFromText(const char *text) {
  MoveEntry move = {};
  EXPECT_TRUE(ParseCoordinateMove(text, move)) << text;
  return move;
}

inline std::string MoveName(const MoveEntry &move) {
  char text[5];
  CoordinateMove(move.fromFile, move.fromRank, move.toFile, move.toRank, text);
  return text;
}

// The entry of `text` in the table of `ply`, or 0 when it is not there.
inline int IndexInTable(int ply, const char *text) {
  const MoveEntry m = MoveFromText(text);
  return FindInMoveTable(ply, m.fromFile, m.fromRank, m.toFile, m.toRank);
}

// The piece a fifth letter names ("e7e8n"); a queen without one.
inline int PromotionPieceOf(const char *text) {
  switch (text[0] && text[1] && text[2] && text[3] ? text[4] : 0) {
    case 'r':
      return Rook;
    case 'b':
      return Bishop;
    case 'n':
      return Knight;
    default:
      return Queen;
  }
}

// Plays a coordinate move at the game level, as the game does before the next turn's
// generation (the kings located again).
inline AppliedMove PlayGameMove(const char *text) {
  const MoveEntry m = MoveFromText(text);
  const AppliedMove applied = ApplyGameMove(m.fromFile, m.fromRank, m.toFile, m.toRank, PromotionPieceOf(text));
  LocateKings();
  return applied;
}
