// Included by play/, pgn/, tools/ and tests/: the record file's layout, written by the game
// and read back by the PGN converter.
// Every game of every run is appended to one text file with CR LF line ends: a header of
// two blank lines, the seven tags with the value "?" and one blank line; one line per full
// move, White's move text followed by Black's; and at the end of each run two blank lines
// and "End of games". A blank line is a single blank.
// With --draws the game also says how each game ended, in one line after its last move:
// `{TEXT} RESULT`, the words it shows under the board ("White mates", "Draw by
// repetition") and the result as PGN gives it (1-0, 0-1 or 1/2-1/2), as PGN writes a
// comment and a result. A last line holding White's move alone is first completed with a
// blank, as the next header would complete it. Without --draws no such line is written,
// and a record without them reads as it always has.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "game/game.h"

// The record a program uses unless it is told another: in the current folder.
constexpr const char *DefaultRecordPath = "weplayed.txt";

// ---------------------------------------------------------------- writing
// The exit code of a game whose record another game holds: no error number and no other
// exit code of the game's.
constexpr int RecordInUseExitCode = 200;
// Opens the record at `path` for appending, creating it when missing, and holds it against
// other games until the program ends: a record that another game holds ends the program,
// before anything is written, with RecordInUseExitCode and the line "PATH: another vgachess
// is playing into it". Any failure ends the program with the error's code and one line
// (ReportFailure) naming `path` and the error, as does any failed write or close below.
// `path` must stay valid while the record is open.
void OpenRecord(const char *path);
bool RecordIsOpen();
void WriteGameHeader();
// Writes `text`; a White move (moving > 0) without a line end, a Black move with one.
void WriteMoveRecord(const char *text, PieceCode moving);
// The line that says how the game ended (`end` is not NotEnded); `afterWhitesMove` when
// the record's last line holds White's move alone.
void WriteGameEnd(GameEnd end, bool afterWhitesMove);
void WriteRecordTrailer();
void CloseRecord();
// The record's length now, the bytes of earlier runs included; -1 when the record is no
// file that has one (a pipe).
int64_t RecordLength();
// Whether the record's last texts can be taken back: it is a plain file (cut with
// ftruncate), or a device that keeps nothing written to it (the null device).
bool RecordCanBeCut();
// Takes back everything written since the record had `length` bytes (a length it had in
// this run): one ftruncate of its own last bytes, nothing before them rewritten, and the
// platform told (RecordFileCut). A device has nothing to cut. A failure ends the program
// as a failed write does.
void CutRecord(int64_t length);
// The 11-character record text of one move into `out` (at least 20 characters):
// "%3d." of `number` or four blanks for Black, a blank, the piece letter (blank for a
// pawn), the from-square, `separator`, the to-square.
void MakeMoveText(PieceCode moving, int number, int fromFile, int fromRank, int toFile, int toRank, char separator,
                  char *out);
// Writes the record text of a move just applied with ApplyGameMove (numbered with
// moveNumber) and leaves it in `text` (at least 20 characters).
void WriteAppliedMove(const AppliedMove &applied, int fromFile, int fromRank, int toFile, int toRank, char *text);
// The piece letter of a move text: K Q R B N, a blank for a pawn.
char RecordPieceLetter(int type);

// ---------------------------------------------------------------- reading
constexpr int RecordTagCount = 7;
extern const char *const RecordTagNames[RecordTagCount];  // Event, Site, Date, Round, Result, White, Black

struct RecordedMove {
  int line;     // line of the record it stands on, from 1
  char letter;  // K Q R B N, or a blank for a pawn
  int8_t fromFile, fromRank, toFile, toRank;
  char separator;  // '-' or 'x'
};

struct RecordedGame {
  int number;                        // headers counted from the start of the record
  std::string tags[RecordTagCount];  // the values read, in RecordTagNames' order
  std::vector<RecordedMove> moves;   // White's moves are the even entries
  std::string endText, endResult;    // how the game ended, when its record says it; else empty
};

// What a reading hands over: each game once all its lines are read (when the next header or
// the run's end begins, or the file ends, since a run cut short leaves its last game
// without them), and each line that does not belong where it stands, with its number, the
// game it ends (or the one it would begin, between games) and that game as read so far
// (null between games). After such a line nothing is read until the next game's header,
// which may be that line itself.
struct RecordReadingHooks {
  void (*gameRead)(const RecordedGame &game);
  void (*lineRefused)(int line, int gameNumber, const RecordedGame *openGame);
};

// Reads a record from `file` as it comes, line by line (lines end with CR LF or LF alone;
// the last one may have lost its end), holding no more than one game at a time. The move
// numbers must count on from 1 and stop at the game's largest, as the game writes them.
// False, with errno set, when the file could not be read.
bool ReadRecordFile(FILE *file, const RecordReadingHooks &hooks);

// A recorded move as a short text for messages ("e2-e4", "Ng1xf3") into `out` (at least 8
// characters).
void RecordedMoveName(const RecordedMove &move, char *out);
