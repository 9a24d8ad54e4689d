// The twelve piece figures. Each kind is one table: the outline as the successive ends
// of line steps from the anchor, the seeds of the flood fill, and the strokes drawn on
// top of the fill. One procedure draws every figure from its table; the two colours
// only decide which of black and white is the outline and which the body, so a white
// and a black figure of a kind cover the same pixels.
#include <span>

#include "display/display.h"

namespace {

struct FigurePoint {
  int8_t x, y;  // from the anchor, y downward
};

// Drawn after the fill in the outline colour: a ring of radius 3 around (x1, y1), or a
// line from (x1, y1) to (x2, y2).
struct FigureStroke {
  bool ring;
  int8_t x1, y1, x2, y2;
};

struct FigureShape {
  std::span<const FigurePoint> outline;  // starts at the anchor, (0, 0)
  std::span<const FigurePoint> seeds;
  std::span<const FigureStroke> strokes;
};

constexpr int RingRadius = 3;

// The outlines are closed for a 4-connected fill: their diagonal steps leave gaps that
// only an 8-connected fill would pass.

// King: the crown's body with its top-left corner at the anchor, the cross above it.
constexpr FigurePoint KingOutline[] = {{0, 0},   {0, 28},  {30, 28}, {30, 0},  {23, 9},  {17, 1},  {17, -1},
                                       {20, -1}, {20, -5}, {17, -5}, {17, -8}, {13, -8}, {13, -5}, {10, -5},
                                       {10, -1}, {13, -1}, {13, 1},  {7, 9},   {0, 0}};
constexpr FigurePoint KingSeeds[] = {{16, 20}};
// A band of rings across the foot of the crown; after the fill, so their insides keep
// the body's colour.
constexpr FigureStroke KingRings[] = {
    {true, 3, 21, 0, 0}, {true, 9, 21, 0, 0}, {true, 15, 21, 0, 0}, {true, 21, 21, 0, 0}, {true, 27, 21, 0, 0}};

// Queen: five spikes on a trapezoid, the anchor at the top-left point.
constexpr FigurePoint QueenOutline[] = {{0, 0},  {6, 31},  {24, 31}, {30, 0}, {22, 15},
                                        {20, 0}, {15, 15}, {10, 0},  {8, 15}, {0, 0}};
constexpr FigurePoint QueenSeeds[] = {{16, 20}};

// Rook: three merlons, a waist and a wider foot, symmetric about x = 12. The outline
// ends beside its start, which closes it for the fill.
constexpr FigurePoint RookOutline[] = {{0, 0},   {5, 0},   {5, 5},  {10, 5},  {10, 0},  {15, 0},  {15, 5},  {20, 5},
                                       {20, 0},  {25, 0},  {25, 8}, {20, 13}, {20, 20}, {22, 25}, {27, 25}, {27, 33},
                                       {-3, 33}, {-3, 25}, {2, 25}, {4, 20},  {4, 13},  {-1, 8},  {-1, 0}};
constexpr FigurePoint RookSeeds[] = {{16, 16}};

// Bishop: rises above its base line, which starts at the anchor.
constexpr FigurePoint BishopOutline[] = {{0, 0},    {29, 0},   {28, -6},  {26, -8},  {21, -10}, {20, -13}, {25, -16},
                                         {25, -21}, {17, -29}, {15, -34}, {14, -34}, {12, -29}, {4, -21},  {4, -16},
                                         {9, -13},  {8, -10},  {3, -8},   {1, -6},   {0, 0}};
constexpr FigurePoint BishopSeeds[] = {{16, -6}};
constexpr FigureStroke BishopSlit[] = {{false, 13, -18, 20, -25}};  // the mitre's slit

// Knight: the head faces left; the steps from (1, -16) to (7, -22) and back to (4, -14)
// cut the mouth as a narrow notch. Like the rook, it ends beside its start.
constexpr FigurePoint KnightOutline[] = {{0, 0},    {23, 0},   {23, -7},  {21, -7}, {19, -10}, {21, -16},
                                         {20, -24}, {14, -31}, {9, -32},  {7, -36}, {6, -33},  {1, -35},
                                         {2, -30},  {0, -28},  {-3, -18}, {1, -16}, {3, -19},  {7, -22},
                                         {7, -21},  {4, -14},  {3, -10},  {-1, -7}, {-1, 0}};
constexpr FigurePoint KnightSeeds[] = {{2, -2}, {2, -20}};  // the body, then the head

// Pawn: a head on a collar and a foot, the anchor at the left end of the base line.
constexpr FigurePoint PawnOutline[] = {{0, 0},    {24, 0},   {24, -6},  {21, -9},  {16, -9},  {16, -13},
                                       {18, -14}, {15, -16}, {19, -19}, {19, -22}, {18, -25}, {15, -27},
                                       {9, -27},  {6, -25},  {5, -22},  {5, -19},  {9, -16},  {6, -14},
                                       {8, -13},  {8, -9},   {3, -9},   {0, -6},   {0, 0}};
constexpr FigurePoint PawnSeeds[] = {{16, -6}};

constexpr FigureShape Shapes[Pawn + 1] = {
    {},
    {KingOutline, KingSeeds, KingRings},
    {QueenOutline, QueenSeeds, {}},
    {RookOutline, RookSeeds, {}},
    {BishopOutline, BishopSeeds, BishopSlit},
    {KnightOutline, KnightSeeds, {}},
    {PawnOutline, PawnSeeds, {}},
};

void DrawOutline(std::span<const FigurePoint> outline) {
  for (size_t i = 1; i < outline.size(); i++) LineRel(outline[i].x - outline[i - 1].x, outline[i].y - outline[i - 1].y);
}

void DrawStroke(const FigureStroke &stroke, int x, int y) {
  if (stroke.ring)
    Circle(x + stroke.x1, y + stroke.y1, RingRadius);
  else
    Line(x + stroke.x1, y + stroke.y1, x + stroke.x2, y + stroke.y2);
}

}  // namespace

void DrawFigure(PieceCode piece, int x, int y) {
  const int type = PieceType(piece);
  if (type < King || type > Pawn) return;
  const FigureShape &shape = Shapes[type];
  const int outlineColour = piece > 0 ? ColourBlack : ColourWhite;
  const int fillColour = piece > 0 ? ColourWhite : ColourBlack;
  SetColor(outlineColour);
  MoveTo(x, y);
  DrawOutline(shape.outline);
  SetFillStyle(SolidFill, fillColour);
  for (const FigurePoint &seed : shape.seeds) FloodFill(x + seed.x, y + seed.y, outlineColour);
  for (const FigureStroke &stroke : shape.strokes) DrawStroke(stroke, x, y);
}
