// The piece figures as DrawSquare places them, checked pixel by pixel against their
// outlines as listed: the outline points, the extent and the anchor of each kind are
// written out here again, and a point-in-polygon test on them decides which pixels
// belong to the body, independently of the drawing code.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "display/display.h"
#include "platform/headless/headless.h"

namespace {

struct Point {
  double x, y;
};

struct FigureCase {
  PieceCode kind;
  const char *name;
  Point anchor;                                  // from the cell's bottom-right grid corner
  std::vector<Point> outline;                    // from the anchor, y downward; closed back to the first point
  int left, right, top, bottom;                  // the extent, from the anchor
  std::vector<Point> rings;                      // centres of the rings of radius 3
  std::vector<std::pair<Point, Point>> strokes;  // extra lines
  std::vector<Point> seeds;
};

// clang-format off
const FigureCase FigureCases[] = {
    {King, "king", {-40, -36},
     {{0, 0}, {0, 28}, {30, 28}, {30, 0}, {23, 9}, {17, 1}, {17, -1}, {20, -1}, {20, -5}, {17, -5},
      {17, -8}, {13, -8}, {13, -5}, {10, -5}, {10, -1}, {13, -1}, {13, 1}, {7, 9}, {0, 0}},
     0, 30, -8, 28, {{3, 21}, {9, 21}, {15, 21}, {21, 21}, {27, 21}}, {}, {{16, 20}}},
    {Queen, "queen", {-40, -40},
     {{0, 0}, {6, 31}, {24, 31}, {30, 0}, {22, 15}, {20, 0}, {15, 15}, {10, 0}, {8, 15}, {0, 0}},
     0, 30, 0, 31, {}, {}, {{16, 20}}},
    {Rook, "rook", {-38, -40},
     {{0, 0}, {5, 0}, {5, 5}, {10, 5}, {10, 0}, {15, 0}, {15, 5}, {20, 5}, {20, 0}, {25, 0}, {25, 8},
      {20, 13}, {20, 20}, {22, 25}, {27, 25}, {27, 33}, {-3, 33}, {-3, 25}, {2, 25}, {4, 20}, {4, 13},
      {-1, 8}, {-1, 0}},
     -3, 27, 0, 33, {}, {}, {{16, 16}}},
    {Bishop, "bishop", {-39, -8},
     {{0, 0}, {29, 0}, {28, -6}, {26, -8}, {21, -10}, {20, -13}, {25, -16}, {25, -21}, {17, -29},
      {15, -34}, {14, -34}, {12, -29}, {4, -21}, {4, -16}, {9, -13}, {8, -10}, {3, -8}, {1, -6}, {0, 0}},
     0, 29, -34, 0, {}, {{{13, -18}, {20, -25}}}, {{16, -6}}},
    {Knight, "knight", {-36, -8},
     {{0, 0}, {23, 0}, {23, -7}, {21, -7}, {19, -10}, {21, -16}, {20, -24}, {14, -31}, {9, -32},
      {7, -36}, {6, -33}, {1, -35}, {2, -30}, {0, -28}, {-3, -18}, {1, -16}, {3, -19}, {7, -22},
      {7, -21}, {4, -14}, {3, -10}, {-1, -7}, {-1, 0}},
     -3, 23, -36, 0, {}, {}, {{2, -2}, {2, -20}}},
    {Pawn, "pawn", {-38, -10},
     {{0, 0}, {24, 0}, {24, -6}, {21, -9}, {16, -9}, {16, -13}, {18, -14}, {15, -16}, {19, -19},
      {19, -22}, {18, -25}, {15, -27}, {9, -27}, {6, -25}, {5, -22}, {5, -19}, {9, -16}, {6, -14},
      {8, -13}, {8, -9}, {3, -9}, {0, -6}, {0, 0}},
     0, 24, -27, 0, {}, {}, {{16, -6}}},
};
// clang-format on

double DistanceToSegment(Point p, Point a, Point b) {
  const double dx = b.x - a.x, dy = b.y - a.y, length2 = dx * dx + dy * dy;
  double t = length2 == 0 ? 0 : ((p.x - a.x) * dx + (p.y - a.y) * dy) / length2;
  t = t < 0 ? 0 : t > 1 ? 1 : t;
  return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

// Even-odd rule with a ray to the right; points on an edge are never asked about.
bool InsidePolygon(Point p, const std::vector<Point> &polygon) {
  bool inside = false;
  for (size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
    const Point a = polygon[i], b = polygon[j];
    if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y)) inside = !inside;
  }
  return inside;
}

// Within one pixel of the outline or of an extra stroke, where the raster decides.
bool NearALine(Point p, const FigureCase &figure) {
  const std::vector<Point> &outline = figure.outline;
  for (size_t i = 0; i < outline.size(); i++)
    if (DistanceToSegment(p, outline[i], outline[(i + 1) % outline.size()]) <= 1) return true;
  for (Point centre : figure.rings)
    if (std::fabs(std::hypot(p.x - centre.x, p.y - centre.y) - 3) <= 1) return true;
  for (const auto &[a, b] : figure.strokes)
    if (DistanceToSegment(p, a, b) <= 1) return true;
  return false;
}

int OutlineColour(PieceCode piece) { return piece > 0 ? ColourBlack : ColourWhite; }
int FillColour(PieceCode piece) { return piece > 0 ? ColourWhite : ColourBlack; }

// d4 is a dark square and e4 a light one; both lie amid other squares.
struct SquareCase {
  int file, rank, colour;
  int right, bottom;  // the cell's bottom-right grid corner
};
const SquareCase Squares[] = {{4, 4, ColourDarkGrey, 320, 290}, {5, 4, ColourLightGrey, 370, 290}};

class Figures : public ::testing::Test {
 protected:
  static uint8_t before[ScreenHeight][ScreenWidth];

  // The whole empty board with its grid; `before` keeps that picture.
  void SetUp() override {
    HeadlessReset();
    ClearFramebuffer();
    whiteAtBottom = true;
    boardLeft = 120;
    boardTop = 40;
    darkSquareColour = ColourDarkGrey;
    lightSquareColour = ColourLightGrey;
    DrawBoardGrid();
    for (int file = 1; file <= 8; file++)
      for (int rank = 1; rank <= 8; rank++) DrawSquare(file, rank, 0);
    memcpy(before, Framebuffer, sizeof before);
  }

  static bool InCell(const SquareCase &square, int x, int y) {
    return x > square.right - 50 && x < square.right && y > square.bottom - 50 && y < square.bottom;
  }

  // Every figure of both colours on both square colours, drawn on a fresh board.
  template <typename Check>
  void ForEveryFigure(Check check) {
    for (const FigureCase &figure : FigureCases)
      for (int sign : {1, -1})
        for (const SquareCase &square : Squares) {
          const PieceCode piece = PieceCode(sign * figure.kind);
          SCOPED_TRACE(std::string(sign > 0 ? "white " : "black ") + figure.name + " on " +
                       (square.colour == ColourDarkGrey ? "dark" : "light"));
          memcpy(Framebuffer, before, sizeof before);
          DrawSquare(square.file, square.rank, piece);
          check(figure, piece, square);
        }
  }
};
uint8_t Figures::before[ScreenHeight][ScreenWidth];

}  // namespace

// Inside the outline the body's colour, outside it the square's, and nothing beyond the
// cell changes: a seed in the wrong place, a missing fill, a fill drawn before the rings
// or an outline with a gap shows here.
TEST_F(Figures, TheBodyFillsTheOutlineAndNothingLeaks) {
  ForEveryFigure([&](const FigureCase &figure, PieceCode piece, const SquareCase &square) {
    const double anchorX = square.right + figure.anchor.x, anchorY = square.bottom + figure.anchor.y;
    int wrongInside = 0, wrongOutside = 0, changedBeyond = 0;
    for (int y = 0; y < ScreenHeight; y++)
      for (int x = 0; x < ScreenWidth; x++) {
        if (!InCell(square, x, y)) {
          changedBeyond += Framebuffer[y][x] != before[y][x];
          continue;
        }
        const Point p{x - anchorX, y - anchorY};
        if (NearALine(p, figure)) continue;
        if (InsidePolygon(p, figure.outline))
          wrongInside += GetPixel(x, y) != FillColour(piece);
        else
          wrongOutside += GetPixel(x, y) != square.colour;
      }
    EXPECT_EQ(wrongInside, 0) << "body pixels not in the fill colour";
    EXPECT_EQ(wrongOutside, 0) << "square pixels outside the outline changed";
    EXPECT_EQ(changedBeyond, 0) << "pixels beyond the cell changed";
  });
}

// The exact picture: the square painted pixel by pixel, then the listed outline drawn
// as line steps from the anchor, the fill from the listed seeds, then the rings and the
// slit; DrawSquare must give the same screen byte for byte.
TEST_F(Figures, EachFigureIsTheListedOutlineFilledFromItsSeeds) {
  ForEveryFigure([&](const FigureCase &figure, PieceCode piece, const SquareCase &square) {
    static uint8_t drawn[ScreenHeight][ScreenWidth];
    memcpy(drawn, Framebuffer, sizeof drawn);
    memcpy(Framebuffer, before, sizeof before);
    for (int y = square.bottom - 49; y < square.bottom; y++)
      for (int x = square.right - 49; x < square.right; x++) PutPixel(x, y, square.colour);
    const int x0 = square.right + int(figure.anchor.x), y0 = square.bottom + int(figure.anchor.y);
    SetColor(OutlineColour(piece));
    MoveTo(x0, y0);
    for (size_t i = 1; i < figure.outline.size(); i++)
      LineRel(int(figure.outline[i].x - figure.outline[i - 1].x), int(figure.outline[i].y - figure.outline[i - 1].y));
    SetFillStyle(SolidFill, FillColour(piece));
    for (Point seed : figure.seeds) FloodFill(x0 + int(seed.x), y0 + int(seed.y), OutlineColour(piece));
    for (Point centre : figure.rings) Circle(x0 + int(centre.x), y0 + int(centre.y), 3);
    for (const auto &[a, b] : figure.strokes) Line(x0 + int(a.x), y0 + int(a.y), x0 + int(b.x), y0 + int(b.y));
    EXPECT_EQ(memcmp(drawn, Framebuffer, sizeof drawn), 0);
  });
}

// The drawn pixels span exactly the listed extent around the anchor, so no figure pixel
// comes closer than 6 pixels to the grid lines; the king's cross and the knight's ear
// reach that distance (the from-square marker's innermost outline crosses them).
TEST_F(Figures, EachFigureSpansItsExtentAndKeepsSixPixelsFromTheGrid) {
  ForEveryFigure([&](const FigureCase &figure, PieceCode piece, const SquareCase &square) {
    int left = ScreenWidth, right = -1, top = ScreenHeight, bottom = -1, closest = 50;
    for (int y = square.bottom - 49; y < square.bottom; y++)
      for (int x = square.right - 49; x < square.right; x++) {
        const int colour = GetPixel(x, y);
        if (colour == square.colour) continue;
        EXPECT_TRUE(colour == OutlineColour(piece) || colour == FillColour(piece)) << x << "," << y;
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
        closest =
            std::min({closest, x - (square.right - 50), square.right - x, y - (square.bottom - 50), square.bottom - y});
      }
    const int anchorX = square.right + int(figure.anchor.x), anchorY = square.bottom + int(figure.anchor.y);
    EXPECT_EQ(left - anchorX, figure.left);
    EXPECT_EQ(right - anchorX, figure.right);
    EXPECT_EQ(top - anchorY, figure.top);
    EXPECT_EQ(bottom - anchorY, figure.bottom);
    EXPECT_GE(closest, 6);
    EXPECT_EQ(closest == 6, figure.kind == King || figure.kind == Knight);
  });
}

// The white and the black figure of a kind cover the same pixels, with outline and body
// in exchanged colours.
TEST_F(Figures, WhiteAndBlackFiguresOfAKindCoverTheSamePixels) {
  for (const FigureCase &figure : FigureCases)
    for (const SquareCase &square : Squares) {
      SCOPED_TRACE(figure.name);
      DrawSquare(square.file, square.rank, figure.kind);
      static uint8_t white[ScreenHeight][ScreenWidth];
      memcpy(white, Framebuffer, sizeof white);
      DrawSquare(square.file, square.rank, PieceCode(-figure.kind));
      int different = 0, drawn = 0;
      for (int y = 0; y < ScreenHeight; y++)
        for (int x = 0; x < ScreenWidth; x++) {
          const int w = white[y][x], b = Framebuffer[y][x];
          const int swapped = w == ColourBlack ? ColourWhite : w == ColourWhite ? ColourBlack : w;
          different += b != (InCell(square, x, y) ? swapped : w);
          drawn += InCell(square, x, y) && w != square.colour;
        }
      EXPECT_EQ(different, 0);
      EXPECT_GT(drawn, 200) << "a figure was drawn";
    }
}

// The cursor frame lies in the outer three pixel rings of the cell and its erasure
// paints them in the square's colour: the figure stays as it was, and after the erasure
// the whole screen is as before the cursor.
TEST_F(Figures, TheCursorAndItsErasureLeaveTheFigureIntact) {
  ForEveryFigure([&](const FigureCase &, PieceCode, const SquareCase &square) {
    static uint8_t withFigure[ScreenHeight][ScreenWidth];
    memcpy(withFigure, Framebuffer, sizeof withFigure);
    cursorColumn = int16_t(square.file);
    cursorRow = int16_t(square.rank);
    DrawCursor();
    int changedInside = 0;
    for (int y = square.bottom - 46; y <= square.bottom - 4; y++)
      for (int x = square.right - 46; x <= square.right - 4; x++)
        changedInside += Framebuffer[y][x] != withFigure[y][x];
    EXPECT_EQ(changedInside, 0) << "the cursor touched the figure";
    EraseCursor();
    EXPECT_EQ(memcmp(withFigure, Framebuffer, sizeof withFigure), 0) << "the erasure left a trace";
  });
}

// Each figure leaves its outline colour current and its fill colour as the fill style.
TEST_F(Figures, EachFigureLeavesItsOutlineColourAndFillStyle) {
  for (const FigureCase &figure : FigureCases)
    for (int sign : {1, -1}) {
      const PieceCode piece = PieceCode(sign * figure.kind);
      SCOPED_TRACE(int(piece));
      ClearFramebuffer();
      SetColor(ColourLightRed);
      SetFillStyle(SolidFill, ColourYellow);
      DrawFigure(piece, 300, 240);
      EXPECT_EQ(GetColor(), OutlineColour(piece));
      // A closed blue box, filled from inside with the current fill style.
      SetColor(ColourBlue);
      MoveTo(10, 10);
      LineRel(10, 0);
      LineRel(0, 10);
      LineRel(-10, 0);
      LineRel(0, -10);
      PutPixel(15, 15, ColourGreen);
      FloodFill(15, 15, ColourBlue);
      EXPECT_EQ(GetPixel(15, 15), FillColour(piece));
    }
}
