// The screen map on the headless framebuffer: the grid, the cells of the squares in both
// orientations, the turned board, the cursor, the frames and the from-square marker, the
// move list and the texts beside the board. Expected pictures are drawn here from the
// positions, sizes and colours of the screen map and compared byte for byte.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "display/display.h"
#include "game/game.h"
#include "platform/headless/headless.h"

namespace {

typedef uint8_t Screen[ScreenHeight][ScreenWidth];

void Save(Screen &screen) { memcpy(screen, Framebuffer, sizeof screen); }
bool SameAs(const Screen &screen) { return memcmp(screen, Framebuffer, sizeof screen) == 0; }

// The text size in force: the picture of a glyph drawn with it, matched against sizes 1..3.
int CurrentTextSize() {
  static Screen saved, withCurrent;
  Save(saved);
  ClearFramebuffer();
  SetColor(ColourWhite);
  OutTextXY(0, 0, "M");
  Save(withCurrent);
  int found = 0;
  for (int size = 1; size <= 3 && !found; size++) {
    ClearFramebuffer();
    SetTextStyle(DefaultFont, HorizDir, size);
    OutTextXY(0, 0, "M");
    if (SameAs(withCurrent)) found = size;
  }
  memcpy(Framebuffer, saved, sizeof saved);
  SetTextStyle(DefaultFont, HorizDir, found ? found : 2);
  return found;
}

// A text of an expected picture: its top-left point, size, colour and string.
struct ExpectedText {
  int x, y, size, colour;
  std::string text;
};

// Whether the screen shows exactly these texts on black and nothing else; the screen and
// the text size are left as they were.
bool ShowsExactly(const std::vector<ExpectedText> &texts) {
  static Screen shown;
  Save(shown);
  const int size = CurrentTextSize();
  ClearFramebuffer();
  for (const ExpectedText &t : texts) {
    SetTextStyle(DefaultFont, HorizDir, t.size);
    SetColor(t.colour);
    OutTextXY(t.x, t.y, t.text.c_str());
  }
  const bool same = SameAs(shown);
  memcpy(Framebuffer, shown, sizeof shown);
  SetTextStyle(DefaultFont, HorizDir, size);
  return same;
}

// The outline `inset` pixels inside the grid lines of the cell whose bottom-right grid
// corner is (right, bottom), pixel by pixel.
void PutRing(int right, int bottom, int inset, int colour) {
  const int left = right - 50 + inset, top = bottom - 50 + inset;
  for (int x = left; x <= right - inset; x++) {
    PutPixel(x, top, colour);
    PutPixel(x, bottom - inset, colour);
  }
  for (int y = top; y <= bottom - inset; y++) {
    PutPixel(left, y, colour);
    PutPixel(right - inset, y, colour);
  }
}

class Display : public ::testing::Test {
 protected:
  void SetUp() override {
    HeadlessReset();
    ClearFramebuffer();
    StartNewGame();
    boardLeft = 120;
    boardTop = 40;
    darkSquareColour = ColourDarkGrey;
    lightSquareColour = ColourLightGrey;
    whiteAtBottom = true;
    cursorColumn = cursorRow = 1;
    SetTextStyle(DefaultFont, HorizDir, 2);
    DrawBoardGrid();
  }

  static void DrawAllSquares() {
    for (int file = 1; file <= 8; file++)
      for (int rank = 1; rank <= 8; rank++) DrawSquare(file, rank, board(file, rank));
  }

  static void EmptyBoard() { boardState.ClearBoard(); }
};

}  // namespace

TEST_F(Display, TheGridIsWhiteLinesEvery50PixelsFrom120By40To520By440) {
  int wrong = 0;
  for (int y = 0; y < ScreenHeight; y++)
    for (int x = 0; x < ScreenWidth; x++) {
      const bool onBoard = x >= 120 && x <= 520 && y >= 40 && y <= 440;
      const bool onLine = onBoard && ((x - 120) % 50 == 0 || (y - 40) % 50 == 0);
      wrong += GetPixel(x, y) != (onLine ? ColourWhite : ColourBlack);
    }
  EXPECT_EQ(wrong, 0);
}

// A square fills exactly the 49x49 interior of its cell in the cell's colour; a code
// outside -6..6 draws the empty square.
TEST_F(Display, EachSquareFillsTheInteriorOfItsCellInBothOrientations) {
  struct Case {
    const char *square;
    bool whiteAtBottom;
    int left, top, colour;  // the interior's top-left pixel
  } cases[] = {
      {"a1", true, 121, 391, ColourDarkGrey},  {"a1", false, 471, 41, ColourDarkGrey},
      {"h8", true, 471, 41, ColourDarkGrey},   {"h8", false, 121, 391, ColourDarkGrey},
      {"h1", true, 471, 391, ColourLightGrey}, {"h1", false, 121, 41, ColourLightGrey},
      {"e4", true, 321, 241, ColourLightGrey}, {"e4", false, 271, 191, ColourLightGrey},
      {"b7", true, 171, 91, ColourLightGrey},  {"b7", false, 421, 341, ColourLightGrey},
  };
  static Screen grid;
  Save(grid);
  for (const Case &c : cases)
    for (PieceCode code : {PieceCode(0), PieceCode(7), PieceCode(-7), PieceCode(100), PieceCode(-128)}) {
      SCOPED_TRACE(std::string(c.square) + (c.whiteAtBottom ? " White at the bottom" : " turned") + " code " +
                   std::to_string(code));
      memcpy(Framebuffer, grid, sizeof grid);
      whiteAtBottom = c.whiteAtBottom;
      DrawSquare(c.square[0] - 'a' + 1, c.square[1] - '0', code);
      int wrongInside = 0, wrongOutside = 0;
      for (int y = 0; y < ScreenHeight; y++)
        for (int x = 0; x < ScreenWidth; x++) {
          const bool interior = x >= c.left && x < c.left + 49 && y >= c.top && y < c.top + 49;
          if (interior)
            wrongInside += Framebuffer[y][x] != c.colour;
          else
            wrongOutside += Framebuffer[y][x] != grid[y][x];
        }
      EXPECT_EQ(wrongInside, 0);
      EXPECT_EQ(wrongOutside, 0) << "pixels outside the interior changed";
    }
}

// After the turn every square's cell shows what the mirrored cell showed before: the
// pieces move, the figures stay upright; a1 and h8 change places.
TEST_F(Display, TurningTheBoardMovesEverySquareToTheMirroredCell) {
  board(5, 4) = board(5, 2);  // e2-e4, so that the picture is not symmetric
  board(5, 2) = 0;
  DrawAllSquares();
  static Screen before;
  Save(before);
  TurnBoard();
  int wrong = 0;
  for (int column = 1; column <= 8; column++)
    for (int row = 1; row <= 8; row++) {
      const int right = 120 + 50 * column, bottom = 40 + 50 * row;
      const int oldRight = 120 + 50 * (9 - column), oldBottom = 40 + 50 * (9 - row);
      for (int dy = 1; dy <= 49; dy++)
        for (int dx = 1; dx <= 49; dx++)
          wrong += GetPixel(right - dx, bottom - dy) != before[oldBottom - dy][oldRight - dx];
    }
  EXPECT_EQ(wrong, 0);
  EXPECT_EQ(GetPixel(122, 392), ColourDarkGrey) << "h8 in the bottom-left cell";
  EXPECT_EQ(GetPixel(518, 42), ColourDarkGrey) << "a1 in the top-right cell";
}

// A point on the board lies in the cell whose interior or grid lines it is on: a grid line
// goes with the cell right of it or below it, the right and bottom edges of the board with
// the cells beside them; off the board there is no cell.
TEST_F(Display, APointOfTheScreenFindsTheCellUnderIt) {
  struct PointCase {
    int x, y;
    int column, row;  // 0: off the board
  };
  // clang-format off
  const PointCase cases[] = {
      {120, 40, 1, 1},   {169, 89, 1, 1},   {170, 89, 2, 1},   {169, 90, 1, 2},   {145, 65, 1, 1},
      {519, 439, 8, 8},  {520, 440, 8, 8},  {520, 40, 8, 1},   {120, 440, 1, 8},  {345, 215, 5, 4},
      {119, 200, 0, 0},  {521, 200, 0, 0},  {300, 39, 0, 0},   {300, 441, 0, 0},  {-5, -5, 0, 0},
      {639, 479, 0, 0},  {32767, 100, 0, 0},
  };
  // clang-format on
  for (const PointCase &c : cases) {
    SCOPED_TRACE(testing::Message() << "(" << c.x << ", " << c.y << ")");
    Cell cell = {-1, -1};
    EXPECT_EQ(CellAtPoint(c.x, c.y, cell), c.column != 0);
    if (c.column != 0) {
      EXPECT_EQ(cell.column * 10 + cell.row, c.column * 10 + c.row);
    }
  }
}

// Every pixel a square paints is found in that square's cell, and the cell shows that
// square again, in both orientations: clicks follow the turned board.
TEST_F(Display, EveryPaintedPixelOfASquareLeadsBackToIt) {
  for (const bool turned : {false, true}) {
    whiteAtBottom = !turned;
    int wrong = 0;
    for (int file = 1; file <= 8; file++)
      for (int rank = 1; rank <= 8; rank++) {
        ClearFramebuffer();
        DrawSquare(file, rank, 0);
        for (int y = 0; y < ScreenHeight; y++)
          for (int x = 0; x < ScreenWidth; x++) {
            if (GetPixel(x, y) == ColourBlack) continue;
            Cell cell;
            const bool found = CellAtPoint(x, y, cell);
            const Square square = found ? SquareInCell(cell) : Square{0, 0};
            wrong += !found || square.file != file || square.rank != rank;
          }
      }
    EXPECT_EQ(wrong, 0) << (turned ? "turned" : "White at the bottom");
  }
  whiteAtBottom = false;
  const Square a1 = SquareInCell(Cell{8, 1}), h8 = SquareInCell(Cell{1, 8});
  EXPECT_EQ(a1.file * 10 + a1.rank, 11) << "a1 in the top-right cell of the turned board";
  EXPECT_EQ(h8.file * 10 + h8.rank, 88);
}

// The turn redraws all 64 squares (the cursor frame goes with them, it is not drawn
// again) and mirrors the cursor so that it stays on its square; two turns restore every
// pixel and the cursor.
TEST_F(Display, TurningTwiceRestoresEveryPixelAndTheCursor) {
  struct Case {
    int column, row, mirroredColumn, mirroredRow;
  } cases[] = {{1, 1, 8, 8}, {3, 2, 6, 7}, {8, 1, 1, 8}, {5, 4, 4, 5}};
  for (const Case &c : cases) {
    SCOPED_TRACE(std::to_string(c.column) + "," + std::to_string(c.row));
    SetUp();
    DrawAllSquares();
    cursorColumn = int16_t(c.column);
    cursorRow = int16_t(c.row);
    static Screen before;
    Save(before);
    const Cell square = CellOfSquare(c.column, c.row);  // the square under the cursor
    DrawCursor();
    TurnBoard();
    EXPECT_FALSE(whiteAtBottom);
    EXPECT_EQ(cursorColumn, c.mirroredColumn);
    EXPECT_EQ(cursorRow, c.mirroredRow);
    const Cell turnedSquare = CellOfSquare(c.column, c.row);
    EXPECT_EQ(CursorCell().column, turnedSquare.column);
    EXPECT_EQ(CursorCell().row, turnedSquare.row);
    static Screen turned;
    Save(turned);
    ClearFramebuffer();
    DrawBoardGrid();
    DrawAllSquares();
    EXPECT_TRUE(SameAs(turned)) << "the turned board, without the cursor";
    memcpy(Framebuffer, turned, sizeof turned);
    TurnBoard();
    EXPECT_TRUE(whiteAtBottom);
    EXPECT_TRUE(SameAs(before));
    EXPECT_EQ(cursorColumn, c.column);
    EXPECT_EQ(cursorRow, c.row);
    EXPECT_EQ(CursorCell().column, square.column);
    EXPECT_EQ(CursorCell().row, square.row);
  }
}

// The cursor is three white outlines 1, 2 and 3 pixels inside the cell's grid lines, the
// from-square marker three light red ones 4, 5 and 6 pixels inside; nothing else changes.
TEST_F(Display, CursorAndMarkerAreOutlinesAtTheirInsets) {
  struct Case {
    bool whiteAtBottom;
    int column, row;    // the cursor, row from the bottom
    int right, bottom;  // its cell's bottom-right grid corner
  } cases[] = {{true, 1, 1, 170, 440}, {true, 8, 8, 520, 90}, {false, 1, 1, 170, 440}, {true, 3, 6, 270, 190}};
  EmptyBoard();
  DrawAllSquares();
  static Screen empty, drawn;
  Save(empty);
  for (const Case &c : cases) {
    SCOPED_TRACE(std::to_string(c.column) + "," + std::to_string(c.row));
    whiteAtBottom = c.whiteAtBottom;
    cursorColumn = int16_t(c.column);
    cursorRow = int16_t(c.row);
    memcpy(Framebuffer, empty, sizeof empty);
    DrawCursor();
    DrawFromMarker();
    Save(drawn);
    memcpy(Framebuffer, empty, sizeof empty);
    for (int inset = 1; inset <= 3; inset++) PutRing(c.right, c.bottom, inset, ColourWhite);
    for (int inset = 4; inset <= 6; inset++) PutRing(c.right, c.bottom, inset, ColourLightRed);
    EXPECT_TRUE(SameAs(drawn));
  }
}

// The erasure paints the frame in the colour of the cell under the cursor, in every cell
// and both orientations, which leaves the screen as it was.
TEST_F(Display, EraseCursorRestoresEveryCell) {
  EmptyBoard();
  for (bool bottom : {true, false}) {
    whiteAtBottom = bottom;
    DrawAllSquares();
    static Screen before;
    Save(before);
    int wrongCells = 0;
    for (int column = 1; column <= 8; column++)
      for (int row = 1; row <= 8; row++) {
        cursorColumn = int16_t(column);
        cursorRow = int16_t(row);
        DrawCursor();
        EraseCursor();
        wrongCells += !SameAs(before);
        memcpy(Framebuffer, before, sizeof before);
      }
    EXPECT_EQ(wrongCells, 0) << (bottom ? "White at the bottom" : "turned");
  }
}

// The computer's frames are the cursor's outlines in any colour, in any cell.
TEST_F(Display, AFrameIsTheCursorOutlinesInItsColour) {
  EmptyBoard();
  DrawAllSquares();
  static Screen empty, drawn;
  Save(empty);
  DrawFrame(Cell{4, 2}, ColourLightGreen);  // grid corner (320, 140)
  Save(drawn);
  memcpy(Framebuffer, empty, sizeof empty);
  for (int inset = 1; inset <= 3; inset++) PutRing(320, 140, inset, ColourLightGreen);
  EXPECT_TRUE(SameAs(drawn));
}

// The list keeps the newest 24 lines: line k at (525, 50 + 15k) in light grey, the newest
// at (525, 410) in white, in size 1; everything older has left the screen.
TEST_F(Display, TheMoveListAfter25HalfMovesShowsTheLast24) {
  ClearFramebuffer();
  ClearMoveList();
  char text[32];
  for (int move = 1; move <= 25; move++) {
    snprintf(text, sizeof text, "%3d. e2-e4 %d", move, move * 7);
    AddMoveListLine(text);
  }
  EXPECT_EQ(CurrentTextSize(), 2);
  EXPECT_STREQ(MoveList[1], "  2. e2-e4 14");
  EXPECT_STREQ(MoveList[24], " 25. e2-e4 175");
  std::vector<ExpectedText> lines;
  for (int k = 1; k <= 24; k++) {
    snprintf(text, sizeof text, "%3d. e2-e4 %d", k + 1, (k + 1) * 7);
    lines.push_back({525, 50 + 15 * k, 1, k == 24 ? ColourWhite : ColourLightGrey, text});
  }
  EXPECT_TRUE(ShowsExactly(lines));

  ClearMoveList();
  EXPECT_EQ(CurrentTextSize(), 2);
  EXPECT_TRUE(ShowsExactly({})) << "the cleared list leaves nothing";
  for (int k = 1; k <= 24; k++) EXPECT_STREQ(MoveList[k], " ");
}

// With fewer than 24 moves the upper lines are blank and the newest is still the bottom one.
TEST_F(Display, AShortMoveListFillsFromTheBottom) {
  ClearFramebuffer();
  ClearMoveList();
  AddMoveListLine("  1.  e2-e4");
  AddMoveListLine("      e7-e5");
  AddMoveListLine("  2.  g1-f3");
  for (int k = 1; k <= 21; k++) EXPECT_STREQ(MoveList[k], " ");
  EXPECT_TRUE(ShowsExactly({{525, 380, 1, ColourLightGrey, "  1.  e2-e4"},
                            {525, 395, 1, ColourLightGrey, "      e7-e5"},
                            {525, 410, 1, ColourWhite, "  2.  g1-f3"}}));
}

// A changing text is erased by drawing its last string again in colour 0: a clock shows
// only its newest text, the end-of-game notice leaves nothing when erased.
TEST_F(Display, TextsAreErasedByDrawingThemAgainInBlack) {
  ClearFramebuffer();
  char field[ClockTextSize] = "";
  ShowClockText(field, PlayerClockSpot, "300.00");
  ShowClockText(field, PlayerClockSpot, "299.57");
  EXPECT_STREQ(field, "299.57");
  EXPECT_TRUE(ShowsExactly({{0, 400, 2, ColourLightGrey, "299.57"}}));

  ClearFramebuffer();
  DrawGameOver(ColourYellow);
  EXPECT_TRUE(ShowsExactly({{20, 220, 2, ColourYellow, " GAME"}, {20, 250, 2, ColourYellow, " OVER"}}));
  DrawGameOver(ColourBlack);
  EXPECT_TRUE(ShowsExactly({}));
}

TEST_F(Display, TheClockLabelsStandUnderBothClocksInSize1) {
  ClearFramebuffer();
  DrawClockLabels();
  EXPECT_EQ(CurrentTextSize(), 2);
  EXPECT_TRUE(
      ShowsExactly({{0, 75, 1, ColourLightGrey, "seconds left"}, {0, 425, 1, ColourLightGrey, "seconds left"}}));
}

TEST_F(Display, TheMenuBarCaptionsStandAboveTheBoard) {
  ClearFramebuffer();
  DrawMenuBar();
  EXPECT_EQ(CurrentTextSize(), 2);
  EXPECT_TRUE(ShowsExactly({{163, 5, 1, ColourLightGrey, "  New         Switch      Turn        Sound       "},
                            {163, 15, 1, ColourLightGrey, "  game        sides       board       on/off      "},
                            {146, 6, 2, ColourGreen, "F1    F2    F3    F4 "}}));
}
