// Included by play/ and tests/ (and tools/ that drive the game): the interactive program.
// Start-up and the main loop, the clocks, the computer's turn, the player's move entry,
// the new game and the record file.
#pragma once
#include <cstdint>
#include <cstdio>

#include "display/display.h"
#include "engine/engine.h"
#include "game/game.h"
#include "game/record.h"

// ---------------------------------------------------------------- the program's own state
extern bool playerIsWhite;  // the human plays White
extern bool gameOver;       // the game has ended
extern bool soundOn;        // beeps are enabled
extern uint8_t commandKey;  // key code last read by the main loop (scan code for extended keys)
// commandKey came as 0 and a scan code. F6 and the keys after it act only so: the plain
// characters with their codes ('@', 'A', ...) do nothing, as they always have.
extern bool commandKeyExtended;
extern bool drawsEndGames;  // --draws: repetition, the fifty-move rule and too little material end a game
extern int gameNumber;      // the games begun in this run, the one being played included

// Whether the side to move is the computer's.
bool ComputersTurn();

// ---------------------------------------------------------------- the search in the game
extern uint8_t LastKey;  // the last key byte the search's poll took
// Sets the engine's hooks for the game: the analysis display draws the reports, the
// clocks' stamp follows the time check, the keyboard is the stop poll (Space stops).
void ConnectSearchToGame();

// ---------------------------------------------------------------- command-line options
// The three start-up answers in the order they are asked.
enum StartupAnswer { PlayerMinutesAnswer, ComputerMinutesAnswer, BonusSecondsAnswer, StartupAnswerCount };
struct StartupQuestion {
  const char *prompt;
  double scale;  // hundredths per unit of the answer
};
extern const StartupQuestion StartupQuestions[StartupAnswerCount];  // the questions as the console asks them
// What the command line asked for; with no options every field is empty.
struct StartOptions {
  const char *answers[StartupAnswerCount];  // an answer given as an option (the text as given); nullptr: asked
  bool recordInDataHome;                    // --record-in-data-home (--record FILE sets recordPath)
};
extern StartOptions startOptions;  // the command line's options, set by ParseOptions
// An option of the game: its parsing and its help. The help's lines (parted by '\n') are
// also the first words of the option's entry in the README and the manual page.
struct OptionRule {
  const char *name;
  const char *valueName;  // nullptr: the option takes no value
  const char *help;
  int (*act)(const char *value);  // -1 to go on, or the exit code to end with at once
};
extern const OptionRule OptionRules[];  // every option, in the order --help lists them
extern const int OptionRuleCount;
// A key of the game and what it does, as --help, the README and the manual page say it.
struct KeyHelp {
  const char *keys;
  const char *help;  // lines parted by '\n'
};
extern const KeyHelp GameKeys[];  // the keys, in the order --help lists them
extern const int GameKeyCount;
// Reads the command line into startOptions. Returns -1 to go on, or the exit code to end
// with at once: 0 after --help or --version (written on stdout), 2 after a one-line
// message on stderr for an unknown option, a missing value or options that exclude each
// other.
int ParseOptions(int argc, char **argv);

// ---------------------------------------------------------------- start-up and loop
// Reads one start-up answer from `in` after writing `prompt` to `out`: blanks and empty
// lines are skipped, the number may have a fraction or an exponent, the rest of the line
// is discarded, end of input counts as 0. Stores number * scale rounded half away from
// zero. Returns 0 on success, 106 when the answer is not a number, 207 when the product
// does not fit a signed 32-bit number.
int ReadStartupAnswer(FILE *in, FILE *out, const char *prompt, double scale, int32_t *result);
// The same conversion of an answer given whole, as an option's value: 0, 106 or 207.
int ConvertStartupAnswer(const char *word, double scale, int32_t *result);
// The answer to the question `which` given as an option (the page's too): as above, but an
// empty answer is not a number.
int ConvertGivenAnswer(StartupAnswer which, const char *given, int32_t *result);

// Asks the three start-up questions on `in` / `out` and sets playerStart, computerStart
// (both 100..720000) and bonusPerMove; an answer given in startOptions is taken instead of
// asking its question. Returns 0, or 106 / 207 after reporting the run-time error
// (ReportFailure).
int AskTimeControl(FILE *in, FILE *out);
// Asks `prompt` on line `line` of the window (lines of 16 pixels from the top) and leaves
// the answer typed in `answer` (`answerSize` characters with its end): not empty, made of
// digits, points and minus signs, as long as fits the line. Esc or a close of the window
// ends the program (EndOnWindowClose).
void ReadWindowAnswer(int line, const char *prompt, char *answer, int answerSize);
// Everything before the first game: the questions, the book, the record file, graphics and
// the first screen. When `in` is no terminal and ends before its first answer, the window
// asks the questions that no option answers, and the first screen follows on a clean one.
// Returns 0, or the exit code when an answer was refused (the graphics and record failures
// end the program themselves).
int RunStartup(FILE *in, FILE *out);
void PlayGames();         // the outer loop: one game per pass until Esc
void EndProgram();        // the record's closing lines, the file closed, graphics closed
void EndOnWindowClose();  // the close handler: EndProgram, then exit code 0

void StartGraphics();
void FatalGraphicsError(const char *text);
void EndOfGameCheck();
void Beep(int hertz);  // a tone of `hertz` for BeepHundredths
int RunProgram();      // the whole program: questions, graphics, games; returns the exit code

// ---------------------------------------------------------------- the moves of a game
// A fresh game: state cleared, header written, move list cleared, the standard position
// drawn, the cursor on a1, the human given White, the clocks reset.
void NewGame();
// The computer's move for the side to move: from the book or the search, shown by its
// frames, applied, recorded and listed.
void ComputerTurn();
// Frames in white, light red and white on the move's two squares, with the waits between
// them and a beep when the sound is on; they stay until the squares are redrawn.
void BlinkMove(const MoveEntry &move);
// What follows a move applied with ApplyGameMove, the same for the computer's move and the
// human's: keep the board before it, then redraw the squares it changed (a pawn taken en
// passant or a castling rook's corner and new square first, then the from- and the
// to-square), then write its text to the record and the move list.
struct BoardCopy {
  PieceCode cells[64];
};
void KeepBoard(BoardCopy &copy);
void RedrawMoveSquares(const BoardCopy &before, int fromFile, int fromRank, int toFile, int toRank);
void RecordMove(const AppliedMove &applied, int fromFile, int fromRank, int toFile, int toRank);
// One attempt at the human's move, started by Enter or a cursor key in commandKey.
void EnterPlayerMove();
// The move from `from` to `to` entered for the player as if chosen (F6): the from-square
// marked, the cursor on the to-square; Enter plays it, the cursor keys choose another
// to-square, any other key cancels it and does nothing else.
void EnterSuggestedMove(Square from, Square to);
// F6: the player's position searched silently at the game's level for HintBudget at most,
// and the move found entered with EnterSuggestedMove.
void TakeHint();
constexpr int32_t HintBudget = 200;  // hundredths a hint may search: short to wait for, long enough for a sound move

// ---------------------------------------------------------------- taking moves back
// Keeps what stood before the move just applied (the record's length `recordLength` before
// its text, the clocks) and its text, for taking it back.
void KeepMoveMark(int64_t recordLength, const char *text);
// F7: takes back the computer's last move and the player's move before it, so that the
// player is to move as then: the board, the move list, the clocks as they stood before the
// player's move, the game's history and the record (cut back to its length then). A game
// that had ended goes on. False, with nothing changed, when the game has fewer than two
// moves, its history does not hold them all, or the record cannot be cut (a pipe).
bool TakeBackPlayersMove();

// ---------------------------------------------------------------- the end of a game
extern GameEnd gameEnd;  // how this game ended; NotEnded while it runs
// Once a game is over: its end decided (a clock below zero first, then no legal move, then
// a draw with --draws) and said: under the board, in one console line (the page's line),
// and with --draws in the record.
void NoteEndOfGame();
// The end said by NoteEndOfGame taken away: the text under the board erased and the end
// undecided again. When `gameGoesOn` (moves taken back) the console is told so too.
void ForgetEndOfGame(bool gameGoesOn);

// ---------------------------------------------------------------- the computer thinking
// The thinking sign under the board, shown while the computer searches: its dot blinks at
// every time check (BlinkThinkingSign), and it goes when the move is made.
void ShowThinkingSign();
void BlinkThinkingSign();
void HideThinkingSign();

// ---------------------------------------------------------------- clicks and taps
extern Cell pressedCell;                // the cell a press chose a square in, until its release; column 0: none
constexpr Cell NoPressedCell = {0, 0};  // no press waits for its release
// The press or release in commandKey (a pointer code, its point in pointerPoint) while a
// square is chosen: true when it chooses the square under it, the cursor then moved and
// drawn there. While `choosingFrom`, only a square with a piece of the side to move is.
bool ChooseSquareByPointer(bool choosingFrom);
// A press read by the main loop: on a piece of the side to move it starts an entry with
// that square as the from-square, as the cursor moved there and Enter would.
void EnterMoveByPointer();
// The promotion piece the human picks (Queen, Rook, Bishop or Knight).
int ChoosePromotion();

// ---------------------------------------------------------------- words for a screen reader
extern bool endAnnounced;  // the end of this game has been announced
// "White e2 to e4", "Black knight g8 to f6, check", "White castles king side", "White b7
// to b8, promotes to queen": a move just applied with ApplyGameMove.
void AnnounceMove(const AppliedMove &applied, int fromFile, int fromRank, int toFile, int toRank);
void AnnounceCursor();                               // "e3 empty", "e2 white pawn": the square under the cursor
void AnnounceFromSquare(Square from);                // "From e2 white pawn"
void AnnounceRefusal(Square from, Square to);        // "No move from e2 to e5"
void AnnounceEndOfGame();                            // once a game: "Game over: " and the end's text
void AnnounceSuggestedMove(Square from, Square to);  // "Hint: e2 to e4, Enter plays it"
void AnnounceTakeBack();                             // "Moves taken back: White to move"
void AnnounceNewGame();                              // and the end of the next game may be announced again
void AnnounceBoardTurned();
void AnnounceSides();  // F2: the side the player now plays
// The position in words into `out` (`size` characters, cut short if need be): the side to
// move, the player's side, the cursor's square and every piece of each side.
void DescribePosition(char *out, int size);

// ---------------------------------------------------------------- record file
extern const char *recordPath;  // the record the game appends to: DefaultRecordPath unless the program is given another
// The record in the user's data folder: $XDG_DATA_HOME/vgachess/weplayed.txt, or
// ~/.local/share/vgachess/weplayed.txt when XDG_DATA_HOME is unset or not absolute. The
// missing folders are made (mode 0700); a failure ends the program with its error's code
// and one line naming the folder. Sets recordPath.
void PlaceRecordInDataHome();

// ---------------------------------------------------------------- clocks
extern int32_t playerStart, computerStart;          // hundredths given to each side at a new game
extern int32_t bonusPerMove;                        // hundredths added to the human's clock at every computer turn
extern int32_t playerRemaining, computerRemaining;  // hundredths left; may become negative
extern char playerClockText[ClockTextSize], computerClockText[ClockTextSize];  // the clock texts last drawn
// The start of the human's thinking time: the end of the computer's last turn, or the
// latest time check of the search since then.
extern TimeOfDay turnStart;

// A clock's text: seconds with two decimals, a minus sign when negative, no leading blanks
// (30000 gives "300.00", -1 gives "-0.01").
void FormatClock(int32_t hundredths, char *out, int outSize);
// Erases the clock's last text in `field` and draws the new one at `spot`.
void ShowClock(char *field, const TextSpot &spot, int32_t hundredths);
void ResetClocks();        // both clocks to their start values, drawn with their labels
void ChargePlayer();       // the human's thinking time taken off, the bonus added
void ChargeComputer();     // the search's time taken off; a clock below zero ends the game
bool AClockHasRunOut();    // a clock is below zero (0.00 has not run out)
int32_t ComputerBudget();  // hundredths the next search may use: computerRemaining div 30
// Waits `hundredths` (the callers pass less than a second) on the monotonic clock.
void WaitHundredths(uint16_t hundredths);
