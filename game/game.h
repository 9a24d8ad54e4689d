// Included by play/, uci/, pgn/, tools/ and tests/: the game core that the game and the engine
// protocol front end share.
// The game's state and history, FEN, the opening book, applying a move at the game level
// with all its bookkeeping, and perft over game-level moves.
#pragma once
#include <cstdint>

#include "engine/engine.h"

// ---------------------------------------------------------------- the game and its history
// The game's own state, beside the position the engine searches (the board, CastlingFlags,
// EpFile, RecentMovers): whose move it is, its counters, and every move played with a key
// for every position reached. A game starts from the standard position (StartNewGame) or
// from a FEN (LoadFen), and every move applied at the game level (ApplyGameMove) extends it.
extern Side sideToMove;            // side to move in the game position
extern int16_t plyCount;           // half-moves applied at the game level since the game began
extern int16_t moveNumber;         // White moves applied since the game began
extern int16_t HalfMoveClock;      // half-moves since the last capture or pawn move (for FEN; the game does not use it)
constexpr int HistoryLimit = 252;  // MoveHistory grows only while shorter than this: 63 half-moves
extern char MoveHistory[256];      // the game's first moves as coordinate moves ("e2e4e7e5"), as the book reads them

constexpr int HistoryCapacity = 1024;  // half-moves the history keeps: 512 moves of each side
struct PlayedMove {
  int8_t fromFile, fromRank, toFile, toRank;
  int8_t promotion;  // the piece a pawn reaching the last rank becomes (Queen .. Knight, colourless)
};
// Where the history begins: the standard position or a FEN's, with no recent movers.
struct GameStart {
  PieceCode cells[64];
  Side side;
  CastlingFlagSet flags;
  uint8_t epFile;
  int16_t plies, moves, halfMoves;
};
// Beyond HistoryCapacity half-moves the game goes on, but its later moves are not kept:
// `complete` becomes false, and the keys of the later positions are not kept either.
struct GameHistory {
  GameStart start;
  int16_t length;                      // moves kept
  bool complete;                       // every move since the start is kept
  PlayedMove moves[HistoryCapacity];   // [0 .. length - 1] in the order played
  uint64_t keys[HistoryCapacity + 1];  // [i]: the position after i moves; [0] the start
};
extern GameHistory gameHistory;  // the game being played, from its start

// The standard start position and a fresh game: no castling flag, every EpFile empty, the
// kings on e1 and e8, no recent movers, White to move, the counters 0, the history empty.
// The one reset of the game, the protocol front end and the PGN converter.
void StartNewGame();
// Begins the history at the game position as it stands (StartNewGame and LoadFen do).
void BeginHistory();
// Keeps a move that ApplyGameMove has just applied, with the key of the position reached.
void KeepPlayedMove(int fromFile, int fromRank, int toFile, int toRank, int promotion);
// The key of the game position: the pieces, the side to move, the castling rights (as a
// FEN writes them) and an en-passant pawn that a pawn of the side to move stands beside.
uint64_t PositionKey();
// How often the game position has been reached in the kept history, this time included
// (1 for a new position, 3 for a threefold repetition).
int TimesReached();
// Puts the game back as it was `count` half-moves ago, by replaying the kept moves from
// the start. False, with nothing changed, when the history does not hold them all.
bool TakeBackMoves(int count);
// Copies the kept part of a history (a snapshot's or the game's).
void CopyHistory(GameHistory &to, const GameHistory &from);
// Appends a coordinate move to MoveHistory while it is shorter than HistoryLimit.
void AppendToHistory(const char *coordinateMove);

// ---------------------------------------------------------------- how a game ends
// Why a game ended, as the game says it under the board and the record keeps it with
// --draws. Mate, stalemate and a clock below zero end every game; the draws only when the
// player asks for them.
enum GameEnd : uint8_t {
  NotEnded,  // still played, or over without a reason to name
  WhiteMates,
  BlackMates,
  Stalemate,
  WhiteFlagFell,
  BlackFlagFell,
  DrawByRepetition,
  DrawByFiftyMoves,
  DrawByMaterial,
  GameEndCount
};
struct GameEndWords {
  const char *text;    // the short text: "White mates", "Black's flag fell", ...
  const char *result;  // as PGN gives it: "1-0", "0-1" or "1/2-1/2" (NotEnded: "*")
};
extern const GameEndWords GameEnds[GameEndCount];  // [GameEnd]
// The draw the game position stands in, or NotEnded: the third time it is reached in the
// kept history, the hundredth half-move without a capture or a pawn move, or kings with at
// most one knight or bishop beside one of them.
GameEnd DrawInPosition();
// How the side to move fares without a legal move (MoveCount[1] of its generation says
// whether it is in check): mated by the other side, or stalemated.
GameEnd EndWithoutMoves();

// ---------------------------------------------------------------- FEN
// Starts the game from a FEN: the board, the side to move, the castling flags, EpFile[1],
// the counters (moveNumber from the full-move number), RecentMovers cleared, the history
// begun there with an empty MoveHistory. Returns false and leaves everything untouched
// when the FEN is malformed or not a legal position; `reason` then says why.
bool LoadFen(const char *fen, char *reason, int reasonSize);
// Writes the game position as a FEN into `out` (at least 100 characters).
void WriteFen(char *out, int outSize);
// A piece's letter in a FEN: upper case for White, lower case for Black, a blank for none.
char FenLetter(PieceCode piece);
// The castling rights as a FEN gives them: a king and a rook on their squares, neither
// moved (bit 0 K, 1 Q, 2 k, 3 q).
int CastlingRights();

// ---------------------------------------------------------------- opening book
constexpr int BookSize = 308;
extern const char *const BookLines[BookSize + 1];  // [1..308] the built-in table
extern char OpeningBook[BookSize + 1][256];        // [1..308] in the current order

void FillBook();     // entries := the built-in table, in table order
void ShuffleBook();  // two passes of exchanges with a random other entry
// Looks for a continuation of `history` (the game's MoveHistory); the highest-numbered
// matching entry wins.
bool FindBookMove(const char *history, int8_t &fromFile, int8_t &fromRank, int8_t &toFile, int8_t &toRank);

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
// Large (the history), so kept in a static or global, not on a small stack.
struct GameSnapshot {
  PieceCode cells[64];
  Side side;
  Square whiteKingSquare, blackKingSquare;
  CastlingFlagSet flags;
  uint8_t epFile[MaxPly + 2];
  PieceCode recentMovers[9];
  int16_t plies, moves, halfMoves;
  char bookHistory[256];
  GameHistory history;
};
void SaveGame(GameSnapshot &s);
void RestoreGame(const GameSnapshot &s);

// Applies a move at the game level: board, castling rook, en passant, promotion to
// `promotionPiece` (2..5, colourless), CastlingFlags, EpFile[1], RecentMovers,
// moveNumber, plyCount, sideToMove, MoveHistory and the history. No legality test, no
// drawing.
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
