// The strength levels: one table of settings with the Elo each level measured, and the
// root's part of the weakening. At full strength (StrengthLevel 0) nothing here changes
// the search or draws a random number.
#include <cstdlib>

#include "engine/engine.h"

int16_t StrengthLevel = 0;
uint64_t OverlookedSquares = 0;

// The Elo of each level as tools/levels/calibrate.sh measured it, at 10 seconds and a tenth
// a move, on the scale of Stockfish 15.1's UCI_Elo (docs/levels.md has the games and errors);
// below its lowest setting, 1350, the scale is carried on by the matches between the levels,
// so that level 1 comes out below its zero.
// clang-format off
const StrengthSetting StrengthLevels[StrongestLevel + 1] = {
    // depth bias lesser% loss overlook% Elo
    {26,      0,  0,      0,   0,     0},  // full strength: not used
    { 2,     50, 45,    200,  40,  -110},
    { 2,     40, 30,    150,  20,   203},
    { 4,     40, 45,    185,   5,   665},
    { 4,     30, 35,    150,   0,   959},
    { 4,     24, 30,    100,   0,  1098},
    { 4,     11,  0,      0,   0,  1259},
    { 5,     11,  0,      0,   0,  1369},
    { 7,     11,  0,      0,   0,  1547},
};
// clang-format on

int LevelForElo(int elo) {
  int best = 1;
  for (int level = 2; level <= StrongestLevel; level++)
    if (abs(StrengthLevels[level].elo - elo) < abs(StrengthLevels[best].elo - elo)) best = level;
  return best;
}

int16_t LevelDepthCap(int16_t maxDepth) {
  if (StrengthLevel == 0) return maxDepth;
  const int16_t cap = StrengthLevels[StrengthLevel].depthCap;
  return cap < maxDepth ? cap : maxDepth;
}

int16_t LevelBiasWidth(int16_t range) {
  if (StrengthLevel == 0) return range;
  const int16_t width = StrengthLevels[StrengthLevel].biasWidth;
  return width > range ? width : range;
}

int PickLevelMove(bool white, int chosen) {
  if (StrengthLevel == 0) return chosen;
  const StrengthSetting &level = StrengthLevels[StrengthLevel];
  if (Random(100) >= level.lesserPercent) return chosen;
  int candidates[MaxMoves + 1];
  int count = 0;
  for (int r = 1; r <= MoveCount[1]; r++) {
    const int loss = white ? RootScore[chosen] - RootScore[r] : RootScore[r] - RootScore[chosen];
    if (r != chosen && loss <= level.lossBound) candidates[++count] = r;
  }
  return count == 0 ? chosen : candidates[1 + Random(count)];
}

static uint64_t SquareBit(int file, int rank) { return uint64_t(1) << ((file - 1) * 8 + (rank - 1)); }

void DrawOverlookedPieces(Side side) {
  OverlookedSquares = 0;
  if (StrengthLevel == 0) return;
  const int percent = StrengthLevels[StrengthLevel].overlookPercent;
  if (percent == 0 || InCheck(side)) return;
  for (int file = 1; file <= 8; file++)
    for (int rank = 1; rank <= 8; rank++) {
      const PieceCode code = board(file, rank);
      const bool enemy = side ? code < 0 : code > 0;
      if (enemy && Random(100) < percent) OverlookedSquares |= SquareBit(file, rank);
    }
}

bool TakesOverlookedPiece(int r) {
  const MoveEntry &move = MoveTable[1][r];
  return (OverlookedSquares & SquareBit(move.toFile, move.toRank)) != 0;
}

void HideOverlookedReplies() {
  if (OverlookedSquares == 0 || MoveCount[2] < 1) return;
  MoveEntry *moves = MoveTable[2];
  int kept = 0;
  for (int i = 1; i <= MoveCount[2]; i++)
    if ((OverlookedSquares & SquareBit(moves[i].fromFile, moves[i].fromRank)) == 0) moves[++kept] = moves[i];
  MoveCount[2] = int16_t(kept);
}
