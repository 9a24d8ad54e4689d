// The board on the screen: its place, the grid and the captions above it, the cells of
// the squares in both orientations, a square with its piece, the turned board, and the
// frames drawn inside a cell (the cursor, the computer's move, the from-square marker).
#include "display/display.h"

int16_t boardLeft = DefaultBoardLeft, boardTop = DefaultBoardTop;
int16_t darkSquareColour = DefaultDarkSquareColour, lightSquareColour = DefaultLightSquareColour;
bool whiteAtBottom = true;
int16_t cursorColumn = 1, cursorRow = 1;

// Each cell's outline is drawn from its bottom-right corner, so neighbouring cells share
// their grid lines.
void DrawBoardGrid() {
  SetColor(ColourWhite);
  for (int column = 1; column <= 8; column++)
    for (int row = 1; row <= 8; row++) {
      MoveTo(boardLeft + 50 * column, boardTop + 50 * row);
      LineRel(-50, 0);
      LineRel(0, -50);
      LineRel(50, 0);
      LineRel(0, 50);
    }
}

void DrawMenuBar() {
  SetTextStyle(DefaultFont, HorizDir, 1);
  SetColor(ColourLightGrey);
  OutTextXY(163, 5, "  New         Switch      Turn        Sound       ");
  OutTextXY(163, 15, "  game        sides       board       on/off      ");
  SetTextStyle(DefaultFont, HorizDir, 2);
  SetColor(ColourGreen);
  OutTextXY(146, 6, "F1    F2    F3    F4 ");
}

Cell CellOfSquare(int file, int rank) {
  if (whiteAtBottom) return Cell{int16_t(file), int16_t(9 - rank)};
  return Cell{int16_t(9 - file), int16_t(rank)};
}

Square SquareInCell(Cell cell) {
  if (whiteAtBottom) return Square{int8_t(cell.column), int8_t(9 - cell.row)};
  return Square{int8_t(9 - cell.column), int8_t(cell.row)};
}

// The cursor counts its row from the bottom, so turning the board mirrors both of its
// coordinates, as it mirrors the square's.
Square SquareUnderCursor() {
  if (whiteAtBottom) return Square{int8_t(cursorColumn), int8_t(cursorRow)};
  return Square{int8_t(9 - cursorColumn), int8_t(9 - cursorRow)};
}

void PlaceCursorOn(int file, int rank) {
  cursorColumn = int16_t(whiteAtBottom ? file : 9 - file);
  cursorRow = int16_t(whiteAtBottom ? rank : 9 - rank);
}

Cell CursorCell() { return Cell{cursorColumn, int16_t(9 - cursorRow)}; }

int CellRight(Cell cell) { return boardLeft + 50 * cell.column; }
int CellBottom(Cell cell) { return boardTop + 50 * cell.row; }

bool CellAtPoint(int x, int y, Cell &cell) {
  if (x < boardLeft || x > boardLeft + 400 || y < boardTop || y > boardTop + 400) return false;
  cell.column = int16_t(x == boardLeft + 400 ? 8 : (x - boardLeft) / 50 + 1);
  cell.row = int16_t(y == boardTop + 400 ? 8 : (y - boardTop) / 50 + 1);
  return true;
}

// a1 is dark in both orientations: turning the board mirrors both coordinates, which
// keeps column + row odd or even.
static int CellColour(Cell cell) { return (cell.column + cell.row) % 2 ? darkSquareColour : lightSquareColour; }

// Where each kind's figure is anchored, from the cell's bottom-right grid corner.
struct FigureAnchor {
  int8_t dx, dy;
};
static const FigureAnchor Anchors[7] = {{0, 0}, {-40, -36}, {-40, -40}, {-38, -40}, {-39, -8}, {-36, -8}, {-38, -10}};

void DrawSquare(int file, int rank, PieceCode piece) {
  const Cell cell = CellOfSquare(file, rank);
  const int x0 = CellRight(cell), y0 = CellBottom(cell);
  SetColor(CellColour(cell));
  for (int y = y0 - 49; y <= y0 - 1; y++) Line(x0 - 1, y, x0 - 49, y);
  const int type = PieceType(piece);
  if (type < King || type > Pawn) return;
  DrawFigure(piece, x0 + Anchors[type].dx, y0 + Anchors[type].dy);
}

void TurnBoard() {
  whiteAtBottom = !whiteAtBottom;
  for (int file = 1; file <= 8; file++)
    for (int rank = 1; rank <= 8; rank++) DrawSquare(file, rank, board(file, rank));
  cursorColumn = int16_t(9 - cursorColumn);
  cursorRow = int16_t(9 - cursorRow);
}

// One square outline `inset` pixels inside the cell's grid lines, drawn up, left, down
// and right from its bottom-right corner.
static void DrawOutline(Cell cell, int inset) {
  const int side = 50 - 2 * inset;
  MoveTo(CellRight(cell) - inset, CellBottom(cell) - inset);
  LineRel(0, -side);
  LineRel(-side, 0);
  LineRel(0, side);
  LineRel(side, 0);
}

void DrawFrame(Cell cell, int colour) {
  SetColor(colour);
  DrawOutline(cell, 2);
  DrawOutline(cell, 1);
  DrawOutline(cell, 3);
}

void DrawCursor() { DrawFrame(CursorCell(), ColourWhite); }

// The cursor's column and row count from the left and from the bottom, so the cell's
// colour follows from their sum directly.
void EraseCursor() { DrawFrame(CursorCell(), (cursorColumn + cursorRow) % 2 ? lightSquareColour : darkSquareColour); }

void DrawFromMarker() {
  SetColor(ColourLightRed);
  for (int inset = 4; inset <= 6; inset++) DrawOutline(CursorCell(), inset);
}
