// Game control: start-up and the main loop, the clocks, the computer's turn, the
// opening book with the game's move history, and the record file.
#pragma once
#include <cstdint>
#include <cstdio>

#include "engine/engine.h"

// ---------------------------------------------------------------- game state
extern bool playerIsWhite;   // the human plays White
extern bool gameOver;        // the game has ended
extern bool soundOn;         // beeps are enabled
extern int16_t moveNumber;   // White moves applied since the new game
extern uint8_t commandKey;   // key code last read by the main loop (scan code for extended keys)

// Whether the side to move is the computer's.
bool ComputersTurn();

// ---------------------------------------------------------------- start-up and loop
// Reads one start-up answer from `in` after writing `prompt` to `out`: blanks and empty
// lines are skipped, the number may have a fraction or an exponent, the rest of the line
// is discarded, end of input counts as 0. Stores number * scale rounded half away from
// zero. Returns 0 on success, 106 when the answer is not a number, 207 when the product
// does not fit a signed 32-bit number.
int ReadStartupAnswer(FILE *in, FILE *out, const char *prompt, double scale, int32_t *result);

// Asks the three start-up questions on `in` / `out` and sets playerStart, computerStart
// (both 100..720000) and bonusPerMove. Returns 0, or 106 / 207 after writing the run-time
// error on stderr.
int AskTimeControl(FILE *in, FILE *out);
// Everything before the first game: the questions, the book, the record file, graphics and
// the first screen. Returns 0, or the exit code when an answer was refused (the graphics
// and record failures end the program themselves).
int RunStartup(FILE *in, FILE *out);
void PlayGames();        // the outer loop: one game per pass until Esc
void EndProgram();       // the record's closing lines, the file closed, graphics closed
void EndOnWindowClose(); // the close handler: EndProgram, then exit code 0

void StartGraphics();
void FatalGraphicsError(const char *text);
void EndOfGameCheck();
int RunProgram();  // the whole program: questions, graphics, games; returns the exit code

// ---------------------------------------------------------------- operations of later work
// ComputerTurn is the computer's move; the clock operations charge each side's time.
void ComputerTurn();
void ResetClocks();
void ChargePlayer();
void ChargeComputer();
void WaitHundredths(uint16_t hundredths);  // busy wait, below 100 hundredths

// ---------------------------------------------------------------- record file
extern const char *const RecordFileName;  // "weplayed.txt", in the current folder
// Opens the record for appending, creating it when missing; any failure ends the program
// with the error's code, as does any failed write or close below.
void OpenRecord();
void WriteGameHeader();
// Writes `text`; a White move (moving > 0) without a line end, a Black move with one.
void WriteMoveRecord(const char *text, PieceCode moving);
void WriteRecordTrailer();
void CloseRecord();
bool RecordIsOpen();
// The 11-character record text of one move into `out` (at least 20 characters):
// "%3d." of `number` or four blanks for Black, a blank, the piece letter (blank for a
// pawn), the from-square, `separator`, the to-square.
void MakeMoveText(PieceCode moving, int number, int fromFile, int fromRank, int toFile, int toRank,
                  char separator, char *out);

// ---------------------------------------------------------------- clocks
extern int32_t playerStart, computerStart, bonusPerMove;
extern int32_t playerRemaining, computerRemaining;

// ---------------------------------------------------------------- opening book
constexpr int BookSize = 308;
constexpr int HistoryLimit = 252;  // MoveHistory grows only while shorter than this
extern const char *const BookLines[BookSize + 1];  // [1..308] the built-in table
extern char OpeningBook[BookSize + 1][256];        // [1..308] in the current order
extern char MoveHistory[256];                      // the game's moves as coordinate moves

void FillBook();     // entries := the built-in table, in table order
void ShuffleBook();  // two passes of exchanges with a random other entry
// Looks for a continuation of `history`; the highest-numbered matching entry wins.
bool FindBookMove(const char *history, int8_t &fromFile, int8_t &fromRank, int8_t &toFile,
                  int8_t &toRank);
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

// ---------------------------------------------------------------- perft
// Leaf nodes of the legal move tree `depth` plies deep from the game position, counted
// with GenerateMoves and ApplyGameMove (promotions to a queen only). The game state is
// restored exactly; the tables of plies 1..depth are overwritten.
uint64_t Perft(int depth);
// The same, reporting each root move ("e2e4", "e7e8q") with its count in table order;
// returns the total.
uint64_t PerftDivide(int depth, void (*report)(const char *move, uint64_t nodes));
