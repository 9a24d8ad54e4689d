// The generator exactly as the rules read, without any shortcut: every candidate is
// made, the own king tested and the move taken back, with bounds tests at every probe.
// The engine's generator must give the same table, entry for entry, in every position.
#pragma once
#include "engine/engine.h"

namespace reference {

MoveEntry refTable[MaxMoves + 1];  // [1..refCount]
int refCount;

Side genSide;          // side whose moves are generated (non-zero = White)
int genPly;            // ply whose table is filled
int curFile, curRank;  // square of the piece being generated (from-square)
PieceCode moving;      // piece on the current square, recorded by the trial make
PieceCode captured;    // what stood on the destination, recorded by the trial make
bool enPassantTrial;   // an en-passant candidate is being tried

inline bool OnBoard(int file, int rank) { return file >= 1 && file <= 8 && rank >= 1 && rank <= 8; }

// A destination a piece of the generating side may go to: empty or an opponent.
inline bool OpenTo(int file, int rank) { return genSide ? board(file, rank) <= 0 : board(file, rank) >= 0; }

inline bool IsOpponent(int file, int rank) { return genSide ? board(file, rank) < 0 : board(file, rank) > 0; }

void MakeTrialMove(int toFile, int toRank) {
  moving = board(curFile, curRank);
  captured = board(toFile, toRank);
  board(curFile, curRank) = 0;
  board(toFile, toRank) = moving;
  // The passed pawn stands beside the from-square; it must be gone for the check test.
  if (enPassantTrial) board(toFile, curRank) = 0;
  if (moving > 0) {
    if (moving == King) {
      whiteKing = {int8_t(toFile), int8_t(toRank)};
      if (toFile == curFile + 2) {
        board(8, 1) = 0;
        board(6, 1) = Rook;
      } else if (toFile == curFile - 2) {
        board(1, 1) = 0;
        board(4, 1) = Rook;
      }
    } else if (moving == Pawn && toRank == 8) {
      board(toFile, toRank) = Queen;
    }
  } else {
    if (moving == -King) {
      blackKing = {int8_t(toFile), int8_t(toRank)};
      if (toFile == curFile + 2) {
        board(8, 8) = 0;
        board(6, 8) = -Rook;
      } else if (toFile == curFile - 2) {
        board(1, 8) = 0;
        board(4, 8) = -Rook;
      }
    } else if (moving == -Pawn && toRank == 1) {
      board(toFile, toRank) = -Queen;
    }
  }
}

void UnmakeTrialMove(int toFile, int toRank) {
  board(curFile, curRank) = moving;
  board(toFile, toRank) = captured;  // also removes a promoted queen
  if (moving > 0) {
    if (enPassantTrial) {
      board(toFile, curRank) = -Pawn;
    } else if (moving == King) {
      whiteKing = {int8_t(curFile), int8_t(curRank)};
      if (toFile == curFile + 2) {
        board(8, 1) = Rook;
        board(6, 1) = 0;
      } else if (toFile == curFile - 2) {
        board(1, 1) = Rook;
        board(4, 1) = 0;
      }
    }
  } else {
    if (enPassantTrial) {
      board(toFile, curRank) = Pawn;
    } else if (moving == -King) {
      blackKing = {int8_t(curFile), int8_t(curRank)};
      if (toFile == curFile + 2) {
        board(8, 8) = -Rook;
        board(6, 8) = 0;
      } else if (toFile == curFile - 2) {
        board(1, 8) = -Rook;
        board(4, 8) = 0;
      }
    }
  }
}

void AddMove(int toFile, int toRank) {
  MakeTrialMove(toFile, toRank);
  if (!InCheck(genSide) && refCount < MaxMoves) {
    MoveEntry &entry = refTable[++refCount];
    entry.fromFile = int8_t(curFile);
    entry.fromRank = int8_t(curRank);
    entry.toFile = int8_t(toFile);
    entry.toRank = int8_t(toRank);
    entry.kind = (captured == 0 && !enPassantTrial) ? Quiet : Capture;
    if ((moving == Pawn && toRank == 8) || (moving == -Pawn && toRank == 1)) entry.kind = Promotion;
  }
  UnmakeTrialMove(toFile, toRank);
}

// ---------------------------------------------------------------- check test

// Walks from the king over empty squares; the code of the first occupied square, or 0.
PieceCode FirstOnLine(int file, int rank, int df, int dr) {
  file += df;
  rank += dr;
  while (OnBoard(file, rank) && board(file, rank) == 0) {
    file += df;
    rank += dr;
  }
  return OnBoard(file, rank) ? board(file, rank) : 0;
}

bool HoldsCode(int file, int rank, PieceCode code) { return OnBoard(file, rank) && board(file, rank) == code; }

bool InCheck(Side side) {
  const int kingSteps[8][2] = {{1, 1}, {1, 0}, {1, -1}, {0, 1}, {0, -1}, {-1, 1}, {-1, 0}, {-1, -1}};
  const int knightSteps[8][2] = {{1, 2}, {1, -2}, {-1, 2}, {-1, -2}, {2, 1}, {2, -1}, {-2, 1}, {-2, -1}};
  const Square king = side ? whiteKing : blackKing;
  const int kf = king.file, kr = king.rank;
  const PieceCode enemy = side ? -1 : 1;  // sign of the opponent's codes
  for (const auto &step : kingSteps)
    if (HoldsCode(kf + step[0], kr + step[1], PieceCode(enemy * King))) return true;
  const int pawnRank = side ? kr + 1 : kr - 1;
  if (HoldsCode(kf - 1, pawnRank, PieceCode(enemy * Pawn)) || HoldsCode(kf + 1, pawnRank, PieceCode(enemy * Pawn)))
    return true;
  for (const auto &step : knightSteps)
    if (HoldsCode(kf + step[0], kr + step[1], PieceCode(enemy * Knight))) return true;
  const int lines[8][2] = {{0, 1}, {0, -1}, {1, 0}, {-1, 0}, {1, 1}, {1, -1}, {-1, 1}, {-1, -1}};
  for (int d = 0; d < 8; d++) {
    const PieceCode first = FirstOnLine(kf, kr, lines[d][0], lines[d][1]);
    const PieceCode slider = d < 4 ? Rook : Bishop;
    if (first == enemy * slider || first == enemy * Queen) return true;
  }
  return false;
}

// ---------------------------------------------------------------- piece generators

void StepTo(int df, int dr) {
  const int file = curFile + df, rank = curRank + dr;
  if (OnBoard(file, rank) && OpenTo(file, rank)) AddMove(file, rank);
}

void Ray(int df, int dr) {
  int file = curFile + df, rank = curRank + dr;
  while (OnBoard(file, rank) && board(file, rank) == 0) {
    AddMove(file, rank);
    file += df;
    rank += dr;
  }
  if (OnBoard(file, rank) && IsOpponent(file, rank)) AddMove(file, rank);
}

void KnightMoves() {
  StepTo(1, 2);
  StepTo(1, -2);
  StepTo(-1, 2);
  StepTo(-1, -2);
  StepTo(2, 1);
  StepTo(2, -1);
  StepTo(-2, 1);
  StepTo(-2, -1);
}

void RookMoves() {
  Ray(0, 1);
  Ray(0, -1);
  Ray(1, 0);
  Ray(-1, 0);
}

void BishopMoves() {
  Ray(1, 1);
  Ray(1, -1);
  Ray(-1, 1);
  Ray(-1, -1);
}

void QueenMoves() {
  RookMoves();
  BishopMoves();
}

// Castling needs the king on its square, the one-step move towards the rook just
// stored (so the square it crosses is empty and not attacked), the game flags clear,
// the squares between empty, the own rook on its corner and the king not in check.
void TryCastling(bool kingSide, int countBeforeStep) {
  const int home = genSide ? 1 : 8;
  const PieceCode rook = genSide ? Rook : -Rook;
  const bool kingMoved = genSide ? CastlingFlags.whiteKingMoved : CastlingFlags.blackKingMoved;
  if (curFile != 5 || curRank != home) return;
  if (refCount <= countBeforeStep) return;
  if (kingMoved) return;
  if (kingSide) {
    const bool touched = genSide ? CastlingFlags.h1Touched : CastlingFlags.h8Touched;
    if (touched || board(6, home) != 0 || board(7, home) != 0 || board(8, home) != rook) return;
    if (InCheck(genSide)) return;
    AddMove(7, home);
  } else {
    const bool touched = genSide ? CastlingFlags.a1Touched : CastlingFlags.a8Touched;
    if (touched || board(4, home) != 0 || board(3, home) != 0 || board(2, home) != 0 || board(1, home) != rook) return;
    if (InCheck(genSide)) return;
    AddMove(3, home);
  }
}

void KingMoves() {
  StepTo(1, 1);
  StepTo(1, -1);
  StepTo(-1, 1);
  StepTo(-1, -1);
  int before = refCount;
  StepTo(1, 0);
  TryCastling(true, before);
  StepTo(0, -1);
  StepTo(0, 1);
  before = refCount;
  StepTo(-1, 0);
  TryCastling(false, before);
}

void EnPassant(int toFile, int toRank) {
  enPassantTrial = true;
  AddMove(toFile, toRank);
  enPassantTrial = false;
}

void WhitePawnMoves() {
  const int f = curFile, r = curRank;
  if (OnBoard(f + 1, r + 1) && board(f + 1, r + 1) < 0) AddMove(f + 1, r + 1);
  if (OnBoard(f - 1, r + 1) && board(f - 1, r + 1) < 0) AddMove(f - 1, r + 1);
  if (r + 1 <= 8 && board(f, r + 1) == 0) AddMove(f, r + 1);
  if (r == 2 && board(f, 3) == 0 && board(f, 4) == 0) AddMove(f, 4);
  if (r == 5) {
    if (EpFile[genPly] == f + 1) EnPassant(f + 1, 6);
    if (EpFile[genPly] == f - 1) EnPassant(f - 1, 6);
  }
}

void BlackPawnMoves() {
  const int f = curFile, r = curRank;
  if (OnBoard(f + 1, r - 1) && board(f + 1, r - 1) > 0) AddMove(f + 1, r - 1);
  if (OnBoard(f - 1, r - 1) && board(f - 1, r - 1) > 0) AddMove(f - 1, r - 1);
  if (r - 1 >= 1 && board(f, r - 1) == 0) AddMove(f, r - 1);
  if (r == 7 && board(f, 6) == 0 && board(f, 5) == 0) AddMove(f, 5);
  if (r == 4) {
    if (EpFile[genPly] == f + 1) EnPassant(f + 1, 3);
    if (EpFile[genPly] == f - 1) EnPassant(f - 1, 3);
  }
}

void PieceMoves(PieceCode code) {
  switch (code < 0 ? -code : code) {
    case King:
      KingMoves();
      break;
    case Queen:
      QueenMoves();
      break;
    case Rook:
      RookMoves();
      break;
    case Bishop:
      BishopMoves();
      break;
    case Knight:
      KnightMoves();
      break;
    case Pawn:
      if (code > 0)
        WhitePawnMoves();
      else
        BlackPawnMoves();
      break;
  }
}

void ScanRank(int rank) {
  for (int file = 1; file <= 8; file++) {
    const PieceCode code = board(file, rank);
    if (genSide ? code > 0 : code < 0) {
      curFile = file;
      curRank = rank;
      PieceMoves(code);
    }
  }
}

// Fills refTable; returns the count, or MateStatus / StalemateStatus.
int GenerateMoves(Side side, int ply) {
  genSide = side ? White : Black;
  genPly = ply;
  refCount = 0;
  enPassantTrial = false;
  if (genSide)
    for (int rank = 8; rank >= 1; rank--) ScanRank(rank);
  else
    for (int rank = 1; rank <= 8; rank++) ScanRank(rank);
  if (refCount == 0) return InCheck(genSide) ? MateStatus : StalemateStatus;
  return refCount;
}

}  // namespace reference
