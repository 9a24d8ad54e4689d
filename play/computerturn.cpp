// The computer's move: from the book while the game follows one of its lines, else from
// the search; shown by frames blinking on its two squares before anything moves, then
// applied, recorded and listed.
#include "play/play.h"

constexpr int BlinkHertz = 300;

static MoveEntry ChooseMove(bool &fromBook) {
  MoveEntry move = {};
  fromBook = FindBookMove(MoveHistory, move.fromFile, move.fromRank, move.toFile, move.toRank);
  if (!fromBook) {
    int16_t score;
    ShowThinkingSign();
    ChooseComputerMove(sideToMove, plyCount, move, score, ComputerBudget());
  }
  return move;
}

// ---------------------------------------------------------------- the thinking sign

constexpr int64_t BlinkMs = 500;  // the dot's time shown, and then hidden

static bool thinkingSignShown;
static int64_t thinkingSince;  // MonotonicMs when the sign came
static bool thinkingDotShown;

void ShowThinkingSign() {
  thinkingSignShown = thinkingDotShown = true;
  thinkingSince = MonotonicMs();
  DrawThinkingSign(true);
}

// Only a change of the dot is drawn.
void BlinkThinkingSign() {
  if (!thinkingSignShown) return;
  const bool dotShown = (MonotonicMs() - thinkingSince) / BlinkMs % 2 == 0;
  if (dotShown == thinkingDotShown) return;
  thinkingDotShown = dotShown;
  DrawThinkingSign(dotShown);
}

void HideThinkingSign() {
  if (!thinkingSignShown) return;
  thinkingSignShown = false;
  EraseThinkingSign();
}

// ---------------------------------------------------------------- the move

static void DrawMoveFrames(Cell from, Cell to, int colour) {
  DrawFrame(from, colour);
  DrawFrame(to, colour);
}

// White, light red, white: 60 hundredths (75 with the beep) before the pieces move. The
// frames stay until the squares are redrawn.
void BlinkMove(const MoveEntry &move) {
  const Cell from = CellOfSquare(move.fromFile, move.fromRank);
  const Cell to = CellOfSquare(move.toFile, move.toRank);
  DrawMoveFrames(from, to, ColourWhite);
  if (soundOn) Beep(BlinkHertz);
  WaitHundredths(20);
  DrawMoveFrames(from, to, ColourLightRed);
  WaitHundredths(20);
  DrawMoveFrames(from, to, ColourWhite);
  WaitHundredths(20);
}

// The computer's pawn always becomes a queen.
void ComputerTurn() {
  bool fromBook;
  const MoveEntry move = ChooseMove(fromBook);
  BlinkMove(move);
  BoardCopy before;
  KeepBoard(before);
  const AppliedMove applied = ApplyGameMove(move.fromFile, move.fromRank, move.toFile, move.toRank, Queen);
  RedrawMoveSquares(before, move.fromFile, move.fromRank, move.toFile, move.toRank);
  RecordMove(applied, move.fromFile, move.fromRank, move.toFile, move.toRank);
  HideThinkingSign();
  if (fromBook) ShowBookMove(move);
}
