// Included by everything above the platform layer: engine/, display/, game/, play/, uci/, pgn/, tools/, tests/.
// The engine's shared state and procedures: the position, the per-ply move tables,
// node counting with the time check, leaf scoring, the alpha-beta search, the root
// move choice and the root positional bonuses.
//
// Everything here is a plain global that lives for the whole run. Operations take at
// most a side and a ply and communicate through these globals; nothing is allocated
// during play. Scores are signed 16-bit, White's point of view.
#pragma once
#include <cstdint>

#include "platform/platform.h"  // TimeOfDay, the clock and the random generator

// ---------------------------------------------------------------- position model

typedef int8_t PieceCode;  // sign = colour (White > 0), 0 = empty
typedef uint8_t Side;      // 1 = White, 0 = Black; any non-zero value counts as White

enum : PieceCode { King = 1, Queen = 2, Rook = 3, Bishop = 4, Knight = 5, Pawn = 6 };
enum : Side { Black = 0, White = 1 };

struct Square {
  int8_t file;  // 1..8, 1 = the a-file
  int8_t rank;  // 1..8
};

enum MoveKind : int8_t { Capture = 1, Promotion = 2, Quiet = 3 };

// Eight bytes, so that the generator writes an entry at once (its last three bytes zero).
struct alignas(8) MoveEntry {
  int8_t fromFile, fromRank, toFile, toRank;
  int8_t kind;  // MoveKind
};

constexpr int MaxPly = 29;     // move tables exist for plies 1..29
constexpr int MaxMoves = 250;  // entries 1..250 per table
constexpr uint8_t NoEpFile = 100;
constexpr int16_t MateStatus = -1;       // MoveCount after a generation: no move, in check
constexpr int16_t StalemateStatus = -2;  // no move, not in check

struct CastlingFlagSet {
  bool whiteKingMoved, blackKingMoved;
  bool a1Touched, h1Touched, a8Touched, h8Touched;
};

// The board: its 64 cells in memory order a1, a2, ..., a8, b1, ..., h8 (file-major), and
// beside them, for every piece code, the squares that hold it as bits (bit i = cell i),
// which the move generator reads instead of looking at the cells. The two cannot fall
// out of step: they are written only together, a cell by PutPiece (which board(f, r) =
// code is), a whole board by ClearBoard and SetBoard, and a copy of the whole state
// carries both.
class BoardState {
 public:
  constexpr const PieceCode (&Cells() const)[64] { return cells_; }
  // The squares holding `code`; code 0: the empty squares.
  uint64_t Holding(PieceCode code) const { return holding_[code + 6]; }
  void PutPiece(int index, PieceCode code) {
    const uint64_t bit = uint64_t(1) << index;
    holding_[cells_[index] + 6] ^= bit;
    holding_[code + 6] ^= bit;
    cells_[index] = code;
  }
  void ClearBoard();
  void SetBoard(const PieceCode (&cells)[64]);

 private:
  PieceCode cells_[64] = {};
  uint64_t holding_[13] = {0, 0, 0, 0, 0, 0, ~uint64_t(0), 0, 0, 0, 0, 0, 0};
};
extern BoardState boardState;  // the position's board
// The cells, to read: BoardCells[(file - 1) * 8 + (rank - 1)].
inline constexpr const PieceCode (&BoardCells)[64] = boardState.Cells();

// board(f, r): the square (file, rank), both 1..8. It reads as the code on the square, and
// an assignment puts the code there with PutPiece.
struct BoardSquare {
  int index;
  operator PieceCode() const { return BoardCells[index]; }
  const BoardSquare &operator=(PieceCode code) const {
    boardState.PutPiece(index, code);
    return *this;
  }
  const BoardSquare &operator=(const BoardSquare &other) const { return *this = PieceCode(other); }
};
inline BoardSquare board(int file, int rank) { return {(file - 1) * 8 + (rank - 1)}; }

extern Square whiteKing, blackKing;    // squares of the two kings, kept with every make/unmake
extern CastlingFlagSet CastlingFlags;  // set only by moves applied at the game level
extern uint8_t EpFile[MaxPly + 2];     // [p]: file of a pawn that just double-stepped, or NoEpFile
extern int16_t RunningScore;           // incremental evaluation of the position on the board
extern PieceCode RecentMovers[9];      // [1..8]: codes of the last eight non-pawn game moves, newest first

extern MoveEntry MoveTable[MaxPly + 2][MaxMoves + 1];  // [ply][1..MoveCount[ply]]
extern int16_t MoveCount[MaxPly + 2];                  // legal moves stored, or MateStatus / StalemateStatus
extern int16_t PlyBest[MaxPly + 2];                    // best score so far of the node open at each ply

inline bool SameSquares(const MoveEntry &a, const MoveEntry &b) {
  return a.fromFile == b.fromFile && a.fromRank == b.fromRank && a.toFile == b.toFile && a.toRank == b.toRank;
}
// The entry of the table of `ply` that moves from (fromFile, fromRank) to (toFile,
// toRank), or 0 when there is none (also when MoveCount says there is no move).
int FindInMoveTable(int ply, int fromFile, int fromRank, int toFile, int toRank);

// The piece type of a code, whatever its colour (King .. Pawn, 0 for empty).
inline int PieceType(PieceCode code) { return code < 0 ? -code : code; }
// The letter of each piece type at its code, a blank at 0. FEN writes it in upper case for
// White and in lower case for Black; the record and SAN give a pawn no letter.
constexpr char PieceLetters[] = " KQRBNP";
// The piece type a letter names, in either case; 0 for any other character.
int PieceTypeOfLetter(char letter);
// What a pawn may become: a queen, rook, bishop or knight.
inline bool IsPromotionPiece(int type) { return type >= Queen && type <= Knight; }
// The four characters of a move, e.g. "e2e4", into `out` (at least 5 characters).
void CoordinateMove(int fromFile, int fromRank, int toFile, int toRank, char *out);
// Castling moves the rook too. For a king of `moving`'s colour going from kingFile to
// toFile: +1 king side, -1 queen side, 0 when the move is no castling.
inline int CastlingDirection(int kingFile, int toFile) {
  return toFile == kingFile + 2 ? 1 : toFile == kingFile - 2 ? -1 : 0;
}
// Reads the four characters of a coordinate move ("e2e4") into `move` (kind Quiet).
// False, with `move` untouched, unless they are a file letter, a rank digit, a file letter
// and a rank digit; what follows them is not looked at.
bool ParseCoordinateMove(const char *text, MoveEntry &move);
// Puts the rook of the king `king` (1 or -1) beside the castled king, or back on its corner.
void MoveCastlingRook(PieceCode king, int direction);
void ReturnCastlingRook(PieceCode king, int direction);

// Scans the board, rank 1 to 8 outside and file 1 to 8 inside, and sets whiteKing and
// blackKing from the last king of each colour found.
void LocateKings();

// ---------------------------------------------------------------- move generation

// Fills MoveTable[ply] with every legal move of `side` in the fixed generation order
// and sets MoveCount[ply]; ends with NodeTick. The position is unchanged afterwards.
void GenerateMoves(Side side, int ply);
// Whether the king of `side` (on whiteKing / blackKing) is attacked.
bool InCheck(Side side);
// What GenerateMoves(side, ply) would leave in MoveCount[ply], found by the same rules
// without storing the moves; the tables are untouched. Counts as one generation (ends
// with NodeTick). For perft's last level.
int16_t CountMoves(Side side, int ply);
// What the leaf scoring needs of the replies to a capture or promotion, by the
// generator's own rules and without filling a table: ProbeLandsOn when a legal move of
// `side` goes to (toFile, toRank), which holds an opponent piece; otherwise ProbeHasMove
// when `side` has any legal move, else MateStatus or StalemateStatus. Counts as one
// generation (ends with NodeTick); reads EpFile[ply]; the tables are untouched.
int16_t ProbeReplies(Side side, int ply, int toFile, int toRank);
constexpr int16_t ProbeLandsOn = 2, ProbeHasMove = 1;
// What the generator takes from the processor: Portable runs anywhere (slider tables by
// multiplication); Count adds the processor's bit count (POPCNT); Extract also takes the
// slider tables by bit extraction (PEXT). At start-up the generator takes the fastest the
// processor has; each gives the same tables.
enum class ProcessorPath : uint8_t { Portable, Count, Extract };
extern ProcessorPath processorPath;  // the form the generator runs in
bool ProcessorPathAvailable(ProcessorPath path);
ProcessorPath FastestProcessorPath();
// Makes the generator run in `path`; false, changing nothing, where the processor lacks it.
bool ChooseProcessorPath(ProcessorPath path);

// ---------------------------------------------------------------- node counting

extern int32_t NodeUnits;             // calls of GenerateMoves since the last full hundred, 0..99
extern int32_t NodeHundreds;          // hundreds of calls
extern bool StopSearch;               // makes the running search end
extern TimeOfDay NowTime;             // time of day read at a time check
extern TimeOfDay timeCheckReference;  // the time of day the next time check measures from
extern int32_t SearchElapsed;         // hundredths counted since the root reset it
extern int32_t SearchBudget;          // hundredths the search may use

// Counts one generation; reports the count, checks the time and asks whether to stop.
void NodeTick();

// The node count and the time check as they stand (with the depth the check reads), for a
// caller that runs a search of its own between the game's: put back afterwards, the game's
// counting, its time checks and the clocks they feed go on as if that search had not run.
struct NodeCounting {
  int32_t units, hundreds, elapsed, budget;
  TimeOfDay reference, now;
  bool stop;
  int16_t iterationDepth;
};
NodeCounting KeepNodeCounting();
void PutNodeCountingBack(const NodeCounting &kept);

// Hundredths from `from` to `to` by their seconds and hundredths alone: a reading whose
// second is below the reference's is taken to be in the next minute, and whole minutes
// between the two are lost.
int32_t HundredthsWithinMinute(const TimeOfDay &from, TimeOfDay to);

// ---------------------------------------------------------------- scores

// Scores are White's point of view: White maximises, Black minimises. A best score starts
// beyond every real one; a mate given with the move made at ply p is worth MateBase - p
// for White (p - MateBase for Black), a mate by the root move itself RootMate. Values
// beyond MateThreshold either way count as mate.
constexpr int16_t NoScoreYet = 30000;
constexpr int16_t MateBase = 10001;
constexpr int16_t RootMate = 10000;
constexpr int16_t MateThreshold = 9000;
// The best score of a node before any of its moves is valued: the worst for its side.
inline int16_t NoScoreYetFor(bool white) { return white ? -NoScoreYet : NoScoreYet; }
// The piece values are not one table: the root's captures (RootCaptureValue in
// rootbonus.cpp), the search's (SearchCaptureValue in search.cpp), the horizon's
// (LeafCaptureValue in leafscore.cpp) and the root survey's material count (SurveyValue in
// rootchoice.cpp) each have their own. They are hand-set per stage and fall roughly with
// the depth at which a capture is made (a pawn in the search by 5 a ply), so that of two
// lines winning the same material the one that wins it sooner scores higher; the survey's
// round values only weigh the material for the trade bonus and the endgame terms. They
// are the search's behaviour (the bench signature), not rounding to be tidied.
// The value of a mate given by White's (or Black's) move at `ply`.
inline int16_t MateScore(bool white, int ply) { return int16_t(white ? MateBase - ply : ply - MateBase); }

// ---------------------------------------------------------------- leaf scoring

// Value at the horizon of the moves already generated at `ply` for `side`.
int16_t LeafScore(Side side, int16_t ply);

// ---------------------------------------------------------------- search

extern int16_t IterationDepth;                // nominal depth of the iteration in progress
extern int16_t RootMoveIndex;                 // position in the root table of the move being valued
extern MoveEntry ReplyTable[MaxMoves + 1];    // best reply at ply 2 per root position
extern MoveEntry KillerMove;                  // copy of the first root move
extern int16_t ReductionLimit;                // lowest depthAdjust allowed (0 or negative)
extern int16_t WhiteMaterial, BlackMaterial;  // material without kings, counted at the root
extern int16_t TradeBonus;                    // added on every capture: WhiteMaterial div 25 - BlackMaterial div 25

// What a king left without material gains by the move (df, dr) from (kf, kr): 20 for
// each step towards the centre, White's point of view of its own king.
int LoneKingCentralisation(int kf, int kr, int df, int dr);

int16_t SearchNode(Side side, int16_t ply, int16_t depthAdjust, int16_t forcingCount);

// The line that gave the node open at each ply its value: BestLine[ply][ply] is the node's
// best move, followed by the best line of the node below it, up to BestLineEnd[ply] - 1.
// A line ends where the node below was valued at the horizon or ended the game.
extern MoveEntry BestLine[MaxPly + 2][MaxPly + 2];
extern int16_t BestLineEnd[MaxPly + 2];
extern int16_t SelectiveDepth;  // deepest ply the iteration in progress has looked at

// ---------------------------------------------------------------- root

extern int16_t RootScore[MaxMoves + 1];                   // latest value of each root move
extern int16_t RootBias[MaxMoves + 1];                    // random offset plus top-three bonuses per root move
extern uint8_t WhitePawnsOnFile[9], BlackPawnsOnFile[9];  // [1..8] pawns per file at the root
extern bool OpeningPhase;                                 // fewer than 27 half-moves played when the search began
extern bool SearchDone;                                   // ends the iteration loop
extern int16_t RandomRange;                               // width of the random part of RootBias
extern int16_t MaxIterationDepth;                         // iterative deepening ends after this iteration
constexpr int16_t DefaultRandomRange = 11;                // RandomRange at start-up
constexpr int16_t LastIteration = 26;                     // no search goes deeper; MaxIterationDepth at start-up

// The line behind a root move's RootScore: the root move and the search's best line below
// it, as the search saw it. The search does not follow castling rights along a line, so a
// front end replays it at the game level before showing it.
struct RootLine {
  int16_t iteration;  // the iteration that valued it; 0 when the move has not been valued
  int16_t length;     // moves in `move`, at least 1 (the root move)
  MoveEntry move[MaxPly + 1];
};
extern RootLine RootLines[MaxMoves + 1];  // per root position, travelling with RootScore

// What an analysis asks of the root beyond the game's search. The game leaves both as
// they start, and then the root does exactly what it always did.
// RootChoiceCount 0: every legal move is a root move. Otherwise only the legal moves among
// RootChoices[1..RootChoiceCount] (compared by their squares) are, or every legal move when
// none of them is legal. A search left with fewer root moves than the position has still
// searches deeper than two iterations: only a single legal move is forced.
extern MoveEntry RootChoices[MaxMoves + 1];
extern int16_t RootChoiceCount;
// The root's margin trails the ExactRootMoves-th best value of the running iteration, so
// that the best ExactRootMoves root moves of an iteration get exact values rather than
// bounds; 1 (at start-up): the margin trails the best.
extern int16_t ExactRootMoves;

// Chooses the computer's move for `side` (the side to move) within `budget` hundredths;
// `gamePlies` is the half-moves the game has played (its opening lasts 26 of them).
void ChooseComputerMove(Side side, int16_t gamePlies, MoveEntry &move, int16_t &score, int32_t budget);

// ---------------------------------------------------------------- reports

// What a search ends with, for its caller's display.
struct SearchResult {
  MoveEntry move;       // the move chosen
  int16_t score;        // its RootScore, the computer's point of view
  int64_t nodes;        // generations the search counted
  MoveEntry reply;      // the reply the search expects (ReplyTable); fromFile 0 when it searched none
  int16_t lastReplies;  // MoveCount[2] as the search left it: the replies to the last root move valued
};

// What the engine finds, told through hooks its caller sets, and the one question it asks:
// whether to stop. The engine draws nothing, reads no key and plays no sound; a hook left
// null is not called, so with none set a search runs silent and is stopped only by its
// budget. The hooks stay set between searches, as the counting and the time check go on
// whenever moves are generated, at the game level too.
struct SearchHooks {
  // Progress: every hundred generations, with the count in hundreds.
  void (*nodesCounted)(int32_t hundreds);
  // Progress: every 200 generations, after the time check and the stop poll, with the time
  // of day the next check measures from.
  void (*timeChecked)(const TimeOfDay &reference);
  // The stop poll, at every time check: true ends the running search.
  bool (*shouldStop)();
  // A search has begun: its root moves are generated, its time measured from `reference`.
  void (*searchStarted)(int16_t rootMoves, const TimeOfDay &reference);
  // The root move in hand: about to be valued in the iteration given.
  void (*rootMoveInHand)(int16_t index, int16_t count, const MoveEntry &move, int16_t iteration);
  // A root move has become the best of the running iteration: its line and its value
  // from the computer's point of view.
  void (*newBest)(const RootLine &line, int16_t iteration, int16_t score);
  // An iteration has ended, after the sort and the top-three bonus (StopSearch is set when
  // it was cut short).
  void (*iterationEnded)(int16_t iteration);
  // The search's result, once its time is measured.
  void (*searchEnded)(const SearchResult &result);
};
extern SearchHooks searchHooks;  // set by the engine's caller; all null: a silent search

// ---------------------------------------------------------------- strength levels

// A weaker opponent for people who are learning. A level looks a fixed number of plies
// ahead whatever the clock and the machine, so that it means the same everywhere; it
// decides more often between nearly equal moves; and now and then it plays a lesser move
// from the root's own scored list, never one that loses more than the level allows. The
// beginner levels also overlook pieces, as a learner does: for one search an overlooked
// enemy piece is not there for them, neither its replies (its captures and checks) nor the
// chance to take it, so they leave a piece where it can be taken and miss a capture. A
// level's own mate in one is always seen.
struct StrengthSetting {
  int16_t depthCap;         // the last iteration searched
  int16_t biasWidth;        // width of the random part of RootBias (RandomRange when larger)
  int16_t lesserPercent;    // chance, per move, of a lesser move
  int16_t lossBound;        // most centipawns a lesser move may lose against the best, as the level sees them
  int16_t overlookPercent;  // chance, per enemy piece and move, that the level does not see it
  int16_t elo;              // measured strength, rising with the level
};
constexpr int StrongestLevel = 8;
extern const StrengthSetting StrengthLevels[StrongestLevel + 1];  // [1..8]; [0] is full strength
extern int16_t StrengthLevel;  // 0: full strength; 1..StrongestLevel: the level's settings hold

// The level whose Elo is nearest to `elo` (the weaker one on a tie), 1..StrongestLevel.
int LevelForElo(int elo);
// The last iteration the search may run and the width of the random root bias: the
// level's when it is weaker, else the given ones.
int16_t LevelDepthCap(int16_t maxDepth);
int16_t LevelBiasWidth(int16_t range);
// The root move to play instead of `chosen` (the best by RootScore), from the moves of
// the root table within the level's loss bound; `chosen` itself at full strength.
int PickLevelMove(bool white, int chosen);
// The enemy pieces the level overlooks in this search, drawn at its start for the side to
// move `side`: none at full strength (no random number is drawn), at a level without
// overlooking, or when `side` is in check (a learner sees the piece that gives it).
extern uint64_t OverlookedSquares;  // bit (file - 1) * 8 + rank - 1 for each overlooked piece
void DrawOverlookedPieces(Side side);
// Whether root move `r` takes an overlooked piece: the level does not consider it (the
// caller still sees a move that mates).
bool TakesOverlookedPiece(int r);
// Takes the replies of overlooked pieces out of MoveTable[2] (listed replies only).
void HideOverlookedReplies();
// The value of a root move the level does not consider: below every move it does, above
// the moves it finds mated (with nothing else left, a learner looks again).
inline int16_t NotConsideredScore(bool white) { return int16_t(white ? -(MateThreshold - 1) : MateThreshold - 1); }

// The mating side's moves in a mate score: a score beyond MateThreshold for the side that
// mates (MateBase - ply) gives the moves it needs; the opponent's mate (ply - MateBase)
// the moves the opponent needs.
inline int MovesToMate(int16_t score) { return (MateBase + 1 - score) / 2; }
inline int MovesToBeMated(int16_t score) { return (score + MateBase) / 2; }

// Surveys the board at the start of a search: WhiteMaterial, BlackMaterial, TradeBonus,
// the pawns per file and the king squares. Returns the number of pieces, kings included.
int SurveyRootPosition();

// Adds the root terms of the root move at RootMoveIndex to RunningScore, makes it and
// sets EpFile[2]; TakeBackRootMove restores the board and the king squares.
void ApplyRootMove();
void TakeBackRootMove();
