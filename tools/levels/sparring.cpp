// vgachess-sparring: two simple opponents behind the UCI protocol, for checking that the
// beginner levels lose to people who are learning and still beat people who are not.
//
//   vgachess-sparring random    plays a random legal move
//   vgachess-sparring grabber   takes the most valuable piece left hanging (one that can be
//                               taken and not taken back, or taken by a cheaper piece);
//                               otherwise plays a random move that does not put a piece on a
//                               square an enemy pawn attacks
//
// Both answer at once, whatever the clock; they see no further than that one move. The moves
// come from the engine's own generator (a pawn promotes to a queen).
#include <cstdio>
#include <cstring>

#include "engine/engine.h"
#include "game/game.h"

namespace {

bool grabber = false;

// The worth of a piece type for the grabber, with the king beyond every other.
constexpr int Worth[7] = {0, 10000, 9, 5, 3, 3, 1};

int RandomOf(const int *indexes, int count) { return indexes[Random(count)]; }

// Whether a pawn of the side not to move attacks (file, rank).
bool PawnAttacks(bool whiteMoves, int file, int rank) {
  const PieceCode enemyPawn = whiteMoves ? -Pawn : Pawn;
  const int pawnRank = whiteMoves ? rank + 1 : rank - 1;
  if (pawnRank < 1 || pawnRank > 8) return false;
  for (int f = file - 1; f <= file + 1; f += 2)
    if (f >= 1 && f <= 8 && board(f, pawnRank) == enemyPawn) return true;
  return false;
}

// Whether the opponent can take back on the square of `move` once it is made.
bool TakenBack(const MoveEntry &move) {
  GameSnapshot saved;
  SaveGame(saved);
  MoveOnBoard(move.fromFile, move.fromRank, move.toFile, move.toRank, Queen);
  LocateKings();
  GenerateMoves(sideToMove ? Black : White, 2);
  bool retaken = false;
  for (int i = 1; i <= MoveCount[2]; i++)
    if (MoveTable[2][i].toFile == move.toFile && MoveTable[2][i].toRank == move.toRank) retaken = true;
  RestoreGame(saved);
  return retaken;
}

// The grabber's gain from `move`: the worth of a piece left hanging that it takes, else 0.
int Grab(const MoveEntry &move) {
  const PieceCode target = board(move.toFile, move.toRank);
  if (target == 0) return 0;
  const int taken = Worth[PieceType(target)], taker = Worth[PieceType(board(move.fromFile, move.fromRank))];
  return taken > taker || !TakenBack(move) ? taken : 0;
}

// The index into `moves` of the move to play.
int ChooseMove(const MoveEntry *moves, int count) {
  int indexes[MaxMoves + 1], found = 0;
  for (int i = 1; i <= count; i++) indexes[found++] = i;
  if (!grabber) return RandomOf(indexes, found);
  int bestGain = 0;
  found = 0;
  for (int i = 1; i <= count; i++) {
    const int gain = Grab(moves[i]);
    if (gain > bestGain) found = 0, bestGain = gain;
    if (gain == bestGain && gain > 0) indexes[found++] = i;
  }
  if (found > 0) return RandomOf(indexes, found);
  const bool white = sideToMove != 0;
  for (int i = 1; i <= count; i++) {
    const MoveEntry &m = moves[i];
    if (PieceType(board(m.fromFile, m.fromRank)) == Pawn || !PawnAttacks(white, m.toFile, m.toRank))
      indexes[found++] = i;
  }
  if (found > 0) return RandomOf(indexes, found);
  for (int i = 1; i <= count; i++) indexes[found++] = i;
  return RandomOf(indexes, found);
}

void Go() {
  LocateKings();
  GenerateMoves(sideToMove, 1);
  const int count = MoveCount[1];
  if (count < 1) {
    printf("bestmove 0000\n");
    return;
  }
  MoveEntry moves[MaxMoves + 1];
  memcpy(moves, MoveTable[1], sizeof moves);
  char text[6];
  CoordinateMoveOnBoard(moves[ChooseMove(moves, count)], text);
  printf("bestmove %s\n", text);
}

// `position startpos|fen FEN... [moves M...]`: the moves as the runner sends them.
void Position(char *line) {
  char *moves = strstr(line, " moves");
  if (moves) *moves = 0;
  char reason[128];
  if (strncmp(line, "position fen ", 13) == 0) {
    if (!LoadFen(line + 13, reason, sizeof reason)) printf("info string invalid FEN: %s\n", reason);
  } else {
    StartNewGame();
  }
  if (!moves) return;
  for (char *word = strtok(moves + 6, " "); word; word = strtok(nullptr, " ")) {
    MoveEntry m;
    if (!ParseCoordinateMove(word, m)) continue;
    const int piece = strlen(word) > 4 ? PieceTypeOfLetter(word[4]) : Queen;
    ApplyGameMove(m.fromFile, m.fromRank, m.toFile, m.toRank, IsPromotionPiece(piece) ? piece : Queen);
  }
}

}  // namespace

int main(int argc, char **argv) {
  if (argc != 2 || (strcmp(argv[1], "random") != 0 && strcmp(argv[1], "grabber") != 0)) {
    fprintf(stderr, "usage: vgachess-sparring random|grabber\n");
    return 2;
  }
  grabber = strcmp(argv[1], "grabber") == 0;
  setvbuf(stdout, nullptr, _IOLBF, 0);
  Randomize();
  StartNewGame();
  char line[16384];
  while (fgets(line, sizeof line, stdin)) {
    line[strcspn(line, "\r\n")] = 0;
    if (strcmp(line, "uci") == 0)
      printf("id name vgachess-sparring %s\nid author the vgachess developers\nuciok\n", argv[1]);
    else if (strcmp(line, "isready") == 0)
      printf("readyok\n");
    else if (strcmp(line, "ucinewgame") == 0)
      StartNewGame();
    else if (strncmp(line, "position", 8) == 0)
      Position(line);
    else if (strncmp(line, "go", 2) == 0)
      Go();
    else if (strcmp(line, "quit") == 0)
      break;
  }
  return 0;
}
