// Included by play/, uci/, pgn/, tools/ and tests/: the game core that the game and the engine
// protocol front end share.
// The game-level state, the opening book with the game's move history, applying a move
// at the game level with all its bookkeeping, and perft over game-level moves.
#pragma once
#include <cstdint>

#include "engine/engine.h"

// ---------------------------------------------------------------- game state
extern int16_t moveNumber;  // White moves applied since the new game

// ---------------------------------------------------------------- opening book
constexpr int BookSize = 308;
constexpr int HistoryLimit = 252;                  // MoveHistory grows only while shorter than this
extern const char *const BookLines[BookSize + 1];  // [1..308] the built-in table
extern char OpeningBook[BookSize + 1][256];        // [1..308] in the current order
extern char MoveHistory[256];                      // the game's moves as coordinate moves

void FillBook();     // entries := the built-in table, in table order
void ShuffleBook();  // two passes of exchanges with a random other entry
// Looks for a continuation of `history`; the highest-numbered matching entry wins.
bool FindBookMove(const char *history, int8_t &fromFile, int8_t &fromRank, int8_t &toFile, int8_t &toRank);
void AppendToHistory(const char *coordinateMove);

// ---------------------------------------------------------------- applying a move
// What one game-level move did, for the record text and the screen.
struct AppliedMove {
  PieceCode moving;    // the piece that moved (a pawn also when it promoted)
  PieceCode captured;  // what stood on the destination (0 for en passant)
  char separator;      // '-' or 'x' (en passant included)
  bool enPassant;      // the pawn beside the from-square was removed
  bool castling;       // the king moved two files and took its rook along
};
// Everything a game-level move changes, with the king squares and the en-passant
// files of every ply: saved before moves are tried, and put back exactly afterwards.
struct GameSnapshot {
  PieceCode cells[64];
  Side side;
  Square whiteKingSquare, blackKingSquare;
  CastlingFlagSet flags;
  uint8_t epFile[MaxPly + 2];
  PieceCode recentMovers[9];
  int16_t plies, moves;
  char history[256];
};
void SaveGame(GameSnapshot &s);
void RestoreGame(const GameSnapshot &s);

// Applies a move at the game level: board, castling rook, en passant, promotion to
// `promotionPiece` (2..5, colourless), CastlingFlags, EpFile[1], RecentMovers,
// moveNumber, plyCount, sideToMove and MoveHistory. No legality test, no drawing.
AppliedMove ApplyGameMove(int fromFile, int fromRank, int toFile, int toRank, int promotionPiece);
// Its part that the position needs: the board, castling rook, en passant, promotion,
// CastlingFlags and EpFile[1]; the side to move, the counters and the history stay.
AppliedMove MoveOnBoard(int fromFile, int fromRank, int toFile, int toRank, int promotionPiece);

// ---------------------------------------------------------------- search lines
// The move as coordinate text ("e2e4"), with a fifth letter 'q' when a pawn on the board
// reaches the last rank (the search promotes to a queen only); `out` holds 6 characters.
void CoordinateMoveOnBoard(const MoveEntry &m, char *out);
// How many moves from the start of a search line (such as a RootLine's) can be played in
// turn from the game position: the line ends before a move of a piece the side to move
// does not have, or before a castling that the line's own earlier king or rook moves
// forbid. Writes their texts as CoordinateMoveOnBoard does; no move is generated, so no
// node is counted, and the game state is left as it was.
int PlayableLine(const MoveEntry *line, int length, char (*texts)[6]);

// ---------------------------------------------------------------- bench
constexpr int BenchDepth = 6;  // the bench's depth unless it is given another
// The bench: fixed positions, each searched to `depth` (1..26, else BenchDepth) with no
// random bias and no time limit; `report` is told each position's number (from 1), the
// move found, its score and the nodes counted. Returns the total node count, the search's
// signature, or -1 after telling `refused` a position's number and why it was refused.
// The random range and the search's depth limit are left as they were.
int64_t SearchBenchPositions(int depth, void (*report)(int number, const MoveEntry &move, int16_t score, int64_t nodes),
                             void (*refused)(int number, const char *reason));

// ---------------------------------------------------------------- perft
// Leaf nodes of the legal move tree `depth` plies deep from the game position, counted
// with GenerateMoves and the game-level move (promotions to a queen only), the last
// level with CountMoves. The game state is restored exactly; the tables of plies
// 1..depth - 1 are overwritten.
uint64_t Perft(int depth);
// The same, reporting each root move ("e2e4", "e7e8q") with its count in table order;
// returns the total. Once abandoned, it reports no further move and returns the total
// of the moves reported.
uint64_t PerftDivide(int depth, void (*report)(const char *move, uint64_t nodes));
// Set by the caller's stop poll (inside GenerateMoves) to end the running perft early; a
// perft clears it when it starts. After an abandoned perft the count is incomplete.
extern bool PerftAbandoned;

// ---------------------------------------------------------------- version
extern const char *const VersionText;  // the version of all three programs, the build's project version
