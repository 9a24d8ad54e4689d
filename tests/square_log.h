// Included by tests/ only (moveentry_test, newgame_test): the squares drawn, in the order
// they were drawn. Those tests are linked with --wrap for DrawSquare (CMakeLists.txt), so
// every call of DrawSquare from another file passes through here first; the calls that
// display/board.cpp makes itself (turning the board) are not seen.
#pragma once
#include <string>
#include <vector>

#include "display/display.h"

// "h1", "f1R", "g8n": the square, then the piece drawn on it (upper case White, none when empty).
inline std::vector<std::string> SquaresDrawn;

inline std::string DrawnSquareName(int file, int rank, PieceCode piece) {
  std::string name = {char('a' + file - 1), char('0' + rank)};
  if (PieceType(piece) > Pawn) return name + "?";
  if (piece != 0) name += piece > 0 ? " KQRBNP"[piece] : " kqrbnp"[-piece];
  return name;
}

// The linker's names for DrawSquare(int, int, PieceCode) and its wrapper.
extern "C" void __real__Z10DrawSquareiia(int file, int rank, PieceCode piece);
extern "C" void __wrap__Z10DrawSquareiia(int file, int rank, PieceCode piece) {
  SquaresDrawn.push_back(DrawnSquareName(file, rank, piece));
  __real__Z10DrawSquareiia(file, rank, piece);
}
