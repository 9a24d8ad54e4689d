// The human's move: a from-square and a to-square chosen with the cursor keys and Enter,
// accepted only when the pair is a legal move of the side to move, then applied, redrawn,
// recorded and listed like the computer's moves, with the promotion piece the human picks.
#include "play/play.h"

// Left in commandKey after an entry that a foreign key ended, so that the main loop does
// not take that key (Esc, F1, ...) as a command.
constexpr uint8_t AbortedEntryKey = 'z';

// The keys that keep the choice of a square going: the first byte of an extended key
// (its scan code follows), Enter and the four cursor keys. The cursor keys are known by
// their codes alone, so "H", "K", "M" and "P" move the cursor too.
static bool IsNavigationKey(uint8_t key) {
  return key == KeyExtended || key == KeyEnter || key == KeyUp || key == KeyLeft || key == KeyRight || key == KeyDown;
}

// The cursor's row counts from the bottom, so up is always one cell up the screen,
// whichever way the board is turned.
struct CursorStep {
  uint8_t key;
  int8_t columns, rows;
};
static const CursorStep CursorSteps[] = {{KeyUp, 0, 1}, {KeyDown, 0, -1}, {KeyRight, 1, 0}, {KeyLeft, -1, 0}};

// At the board's edge the key does nothing: the cursor never wraps.
static void StepCursor(uint8_t key) {
  for (const CursorStep &step : CursorSteps) {
    if (key != step.key) continue;
    const int column = cursorColumn + step.columns, row = cursorRow + step.rows;
    if (column < 1 || column > 8 || row < 1 || row > 8) return;
    EraseCursor();
    cursorColumn = int16_t(column);
    cursorRow = int16_t(row);
    DrawCursor();
    AnnounceCursor();
    return;
  }
}

// Steps the cursor by the key in commandKey, then reads keys and steps by them until
// Enter or a key outside the navigation set arrives. True when it was the latter: the
// entry is aborted, and the square under the cursor is taken as chosen. A press or
// release that chooses a square ends the choice as Enter there would; one that does not
// is passed over.
static bool ChooseSquare(bool choosingFrom) {
  for (;;) {
    StepCursor(commandKey);
    commandKey = ReadKey();
    if (IsPointerKey(commandKey)) {
      if (!ChooseSquareByPointer(choosingFrom)) continue;
      commandKey = KeyEnter;
    }
    if (!IsNavigationKey(commandKey)) return true;
    if (commandKey == KeyEnter) return false;
  }
}

// A move is legal when the generated table of ply 1 holds it; a square paired with
// itself never is, and a side without moves has none.
static bool InFirstPlyTable(Square from, Square to) {
  return FindInMoveTable(1, from.file, from.rank, to.file, to.rank) != 0;
}

// No message and no sound: the marker goes, and the cursor returns, undrawn, to where the
// entry began; the main loop draws it before the next key.
static void RefuseMove(Square from, int16_t startColumn, int16_t startRow) {
  EraseCursor();
  DrawSquare(from.file, from.rank, board(from.file, from.rank));
  cursorColumn = startColumn;
  cursorRow = startRow;
}

static bool Promotes(PieceCode moving, int toRank) {
  return (moving == Pawn && toRank == 8) || (moving == -Pawn && toRank == 1);
}

// ApplyGameMove changes the board and does all the bookkeeping at once (the castling rook,
// en passant, promotion, flags, en-passant file, recent movers, counters, history), as it
// does for the computer's moves; nothing of that is seen on the screen or in the record
// until the drawing that follows. What can be seen keeps its order: the promotion prompt
// comes first, on the destination where the cursor stands, before any square is redrawn
// (which is why the piece is asked for before the move is applied); then the castling
// rook's corner and its new square or the square of a pawn taken en passant, then the
// from- and the to-square, then the record and the move list. A castling king never
// promotes, so the rook is still drawn before everything else of its move.
static void ApplyPlayerMove(Square from, Square to) {
  const PieceCode moving = board(from.file, from.rank);
  const int promotionPiece = Promotes(moving, to.rank) ? ChoosePromotion() : Queen;
  BoardCopy before;
  KeepBoard(before);
  const AppliedMove applied = ApplyGameMove(from.file, from.rank, to.file, to.rank, promotionPiece);
  RedrawMoveSquares(before, from.file, from.rank, to.file, to.rank);
  RecordMove(applied, from.file, from.rank, to.file, to.rank);
}

// The entry moves for the side to move, whoever that is. The cursor frame is on the
// screen when it starts, and the key that started it has not been acted on yet.
void EnterPlayerMove() {
  GenerateMoves(sideToMove, 1);
  const int16_t startColumn = cursorColumn, startRow = cursorRow;
  bool aborted = false;
  if (commandKey != KeyEnter) aborted = ChooseSquare(true);
  const Square from = SquareUnderCursor();
  DrawFromMarker();
  if (!aborted) AnnounceFromSquare(from);
  // The first step of the second choice sees the Enter that ended the first one and
  // moves nothing. After an aborted first choice the to-square is the from-square.
  if (!aborted) aborted = ChooseSquare(false);
  const Square to = SquareUnderCursor();
  if (InFirstPlyTable(from, to)) {
    ApplyPlayerMove(from, to);
  } else {
    RefuseMove(from, startColumn, startRow);
    if (!aborted) AnnounceRefusal(from, to);
  }
  if (aborted) commandKey = AbortedEntryKey;
  pressedCell = NoPressedCell;  // the release of the last press chooses nothing now
}

// A move suggested to the player (a hint) stands as if the player had chosen it: the
// from-square marked, the cursor on the to-square. Enter plays it, the cursor keys choose
// another to-square, and any other key cancels it: the marker goes, the cursor returns to
// where it was, and the key does nothing else.
void EnterSuggestedMove(Square from, Square to) {
  GenerateMoves(sideToMove, 1);
  const int16_t startColumn = cursorColumn, startRow = cursorRow;
  EraseCursor();
  PlaceCursorOn(from.file, from.rank);
  DrawFromMarker();
  PlaceCursorOn(to.file, to.rank);
  DrawCursor();
  AnnounceSuggestedMove(from, to);
  pressedCell = NoPressedCell;
  const bool cancelled = ChooseSquare(false);
  const Square chosen = SquareUnderCursor();
  if (!cancelled && InFirstPlyTable(from, chosen)) {
    ApplyPlayerMove(from, chosen);
  } else {
    RefuseMove(from, startColumn, startRow);
    if (!cancelled) AnnounceRefusal(from, chosen);
  }
  if (cancelled) commandKey = AbortedEntryKey;
  pressedCell = NoPressedCell;
}

// The letters the promotion prompt accepts, in either case.
static int PromotionPieceOfKey(uint8_t key) {
  const int type = PieceTypeOfLetter(char(key));
  return IsPromotionPiece(type) ? type : 0;
}

// The prompt stands inside the destination's cell, so redrawing that square removes it.
// A window closed while it waits ends the program through ReadKey's close handler.
int ChoosePromotion() {
  const Cell cell = CursorCell();
  SetColor(ColourLightRed);
  SetTextStyle(DefaultFont, HorizDir, 1);
  MoveTo(CellRight(cell) - 42, CellBottom(cell) - 40);
  OutText("Q/R/");
  MoveTo(CellRight(cell) - 42, CellBottom(cell) - 25);
  OutText("B/N?");
  Announce("Promote to: Q queen, R rook, B bishop or N knight");
  OfferPromotionKeys(true);
  int piece = 0;
  while (piece == 0) piece = PromotionPieceOfKey(ReadKey());
  OfferPromotionKeys(false);
  SetTextStyle(DefaultFont, HorizDir, 2);
  return piece;
}
