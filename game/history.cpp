// The game's own state and its history: whose move it is, the counters, the moves played
// from the game's start with a key for every position reached, and the first moves as
// the book reads them. Enough to find a repeated position and to take moves back.
#include <cstring>

#include "game/game.h"

Side sideToMove;
int16_t plyCount;
int16_t moveNumber;
int16_t HalfMoveClock;
char MoveHistory[256];
GameHistory gameHistory;

namespace {

// ---------------------------------------------------------------- keys

// Random numbers for the keys, the same in every run: one for each piece code on each
// square, the side to move, each set of castling rights and each en-passant file.
struct KeyTable {
  uint64_t piece[13][64];  // [code + 6][square in BoardCells order]
  uint64_t blackToMove;
  uint64_t castling[16];
  uint64_t epFile[9];  // [1..8]
};

constexpr uint64_t SplitMix(uint64_t &state) {
  uint64_t z = (state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

constexpr KeyTable MakeKeyTable() {
  KeyTable table = {};
  uint64_t state = 20261224;
  for (auto &code : table.piece)
    for (uint64_t &square : code) square = SplitMix(state);
  table.blackToMove = SplitMix(state);
  for (uint64_t &rights : table.castling) rights = SplitMix(state);
  for (uint64_t &file : table.epFile) file = SplitMix(state);
  return table;
}

constexpr KeyTable Keys = MakeKeyTable();

// A pawn that has just double-stepped counts only when the side to move could take it.
bool EnPassantPossible() {
  const int file = EpFile[1];
  if (file < 1 || file > 8) return false;
  const int rank = sideToMove ? 5 : 4;  // where the pawn that double-stepped stands
  const PieceCode taker = sideToMove ? Pawn : -Pawn;
  return (file > 1 && board(file - 1, rank) == taker) || (file < 8 && board(file + 1, rank) == taker);
}

}  // namespace

void BeginHistory() {
  GameStart &start = gameHistory.start;
  memcpy(start.cells, BoardCells, sizeof start.cells);
  start.side = sideToMove;
  start.flags = CastlingFlags;
  start.epFile = EpFile[1];
  start.plies = plyCount;
  start.moves = moveNumber;
  start.halfMoves = HalfMoveClock;
  gameHistory.length = 0;
  gameHistory.complete = true;
  gameHistory.keys[0] = PositionKey();
  MoveHistory[0] = '\0';
}

namespace {

// Puts a game's start on the board, with no recent movers, the other plies' EpFile empty
// and the kings located.
void PutStart(const GameStart &start) {
  boardState.SetBoard(start.cells);
  sideToMove = start.side;
  CastlingFlags = start.flags;
  for (int ply = 0; ply <= MaxPly + 1; ply++) EpFile[ply] = NoEpFile;
  EpFile[1] = start.epFile;
  memset(RecentMovers, 0, sizeof RecentMovers);
  plyCount = start.plies;
  moveNumber = start.moves;
  HalfMoveClock = start.halfMoves;
  LocateKings();
  MoveHistory[0] = '\0';
}

GameStart StandardStart() {
  static const PieceCode backRank[9] = {0, Rook, Knight, Bishop, Queen, King, Bishop, Knight, Rook};
  GameStart start = {};
  for (int file = 1; file <= 8; file++) {
    PieceCode *column = start.cells + (file - 1) * 8;  // ranks 1..8 of the file
    column[0] = backRank[file];
    column[1] = Pawn;
    column[6] = -Pawn;
    column[7] = PieceCode(-backRank[file]);
  }
  start.side = White;
  start.epFile = NoEpFile;
  return start;
}

}  // namespace

void StartNewGame() {
  PutStart(StandardStart());
  BeginHistory();
}

uint64_t PositionKey() {
  uint64_t key = 0;
  for (int square = 0; square < 64; square++)
    if (BoardCells[square] != 0) key ^= Keys.piece[BoardCells[square] + 6][square];
  if (!sideToMove) key ^= Keys.blackToMove;
  key ^= Keys.castling[CastlingRights()];
  if (EnPassantPossible()) key ^= Keys.epFile[EpFile[1]];
  return key;
}

void KeepPlayedMove(int fromFile, int fromRank, int toFile, int toRank, int promotion) {
  if (!gameHistory.complete || gameHistory.length >= HistoryCapacity) {
    gameHistory.complete = false;
    return;
  }
  gameHistory.moves[gameHistory.length] = {int8_t(fromFile), int8_t(fromRank), int8_t(toFile), int8_t(toRank),
                                           int8_t(promotion)};
  gameHistory.length++;
  gameHistory.keys[gameHistory.length] = PositionKey();
}

// Past the capacity the position itself was not kept: it counts once, and only the kept
// positions are compared with it.
int TimesReached() {
  const uint64_t now = PositionKey();
  int times = gameHistory.complete ? 0 : 1;
  for (int i = 0; i <= gameHistory.length; i++) times += gameHistory.keys[i] == now;
  return times;
}

bool TakeBackMoves(int count) {
  if (!gameHistory.complete || count < 0 || count > gameHistory.length) return false;
  const int kept = gameHistory.length - count;
  PutStart(gameHistory.start);
  gameHistory.length = 0;
  for (int i = 0; i < kept; i++) {
    const PlayedMove m = gameHistory.moves[i];
    ApplyGameMove(m.fromFile, m.fromRank, m.toFile, m.toRank, m.promotion);
  }
  LocateKings();
  return true;
}

void CopyHistory(GameHistory &to, const GameHistory &from) {
  to.start = from.start;
  to.length = from.length;
  to.complete = from.complete;
  memcpy(to.moves, from.moves, sizeof from.moves[0] * size_t(from.length));
  memcpy(to.keys, from.keys, sizeof from.keys[0] * size_t(from.length + 1));
}

void AppendToHistory(const char *coordinateMove) {
  size_t length = strlen(MoveHistory);
  if (length >= size_t(HistoryLimit)) return;
  memcpy(MoveHistory + length, coordinateMove, 4);
  MoveHistory[length + 4] = 0;
}
