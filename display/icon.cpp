// The game's icon: its own white king, drawn by the figure procedure, cut out and scaled
// down by area averaging onto a transparent square (the window's icon, the menu's and the
// page's).
#include <cmath>
#include <cstring>

#include "display/display.h"

namespace {

constexpr int Backdrop = ColourRed;  // a colour the white king does not use: transparent
constexpr int AnchorX = 100, AnchorY = 100;
constexpr double MarginShare = 1.0 / 16;  // of the icon's side on each edge

struct Box {
  int left, top, right, bottom;  // right and bottom exclusive
};

int Smaller(int a, int b) { return a < b ? a : b; }
int Larger(int a, int b) { return a > b ? a : b; }
double Smaller(double a, double b) { return a < b ? a : b; }
double Larger(double a, double b) { return a > b ? a : b; }

// The pixels the figure covers.
Box FigureBox() {
  Box box = {ScreenWidth, ScreenHeight, 0, 0};
  for (int y = 0; y < ScreenHeight; y++)
    for (int x = 0; x < ScreenWidth; x++)
      if (Framebuffer[y][x] != Backdrop) {
        box.left = Smaller(box.left, x);
        box.top = Smaller(box.top, y);
        box.right = Larger(box.right, x + 1);
        box.bottom = Larger(box.bottom, y + 1);
      }
  return box;
}

// How much of the unit cell [index, index + 1) the span [from, to) covers.
double Overlap(double from, double to, int index) {
  return Larger(0.0, Smaller(to, index + 1.0) - Larger(from, double(index)));
}

// One icon pixel: the mean of the figure pixels under it, the backdrop counting as
// transparent; colours are weighted by their opacity, so the edges do not darken.
void AveragePixel(const Box &box, double fromX, double toX, double fromY, double toY, uint8_t *pixel) {
  const int width = box.right - box.left, height = box.bottom - box.top;
  double red = 0, green = 0, blue = 0, cover = 0;
  for (int fy = Larger(0, int(std::floor(fromY))); fy < Smaller(height, int(std::ceil(toY))); fy++)
    for (int fx = Larger(0, int(std::floor(fromX))); fx < Smaller(width, int(std::ceil(toX))); fx++) {
      const int colour = Framebuffer[box.top + fy][box.left + fx];
      if (colour == Backdrop) continue;
      const double part = Overlap(fromX, toX, fx) * Overlap(fromY, toY, fy);
      const uint32_t rgb = PaletteColour(colour);
      red += part * (rgb >> 16 & 0xFF);
      green += part * (rgb >> 8 & 0xFF);
      blue += part * (rgb & 0xFF);
      cover += part;
    }
  if (cover <= 0) return;
  const double area = (toX - fromX) * (toY - fromY);
  pixel[0] = uint8_t(std::lround(red / cover));
  pixel[1] = uint8_t(std::lround(green / cover));
  pixel[2] = uint8_t(std::lround(blue / cover));
  pixel[3] = uint8_t(std::lround(255 * Smaller(1.0, cover / area)));
}

// The colour, fill and current point as the program starts with them.
void ResetDrawingState() {
  ClearFramebuffer();
  SetColor(ColourWhite);
  SetFillStyle(SolidFill, ColourWhite);
  MoveTo(0, 0);
}

}  // namespace

bool DrawKingIcon(int size, uint8_t *rgba) {
  memset(Framebuffer, Backdrop, sizeof Framebuffer);
  DrawFigure(King, AnchorX, AnchorY);  // White's codes are positive
  const Box box = FigureBox();
  memset(rgba, 0, size_t(size) * size * 4);
  if (box.right <= box.left) {
    ResetDrawingState();
    return false;
  }
  const int width = box.right - box.left, height = box.bottom - box.top;
  const double inner = size * (1 - 2 * MarginShare);
  const double scale = inner / Larger(width, height);  // icon pixels per figure pixel
  const double offsetX = (size - width * scale) / 2, offsetY = (size - height * scale) / 2;
  for (int y = 0; y < size; y++)
    for (int x = 0; x < size; x++)
      AveragePixel(box, (x - offsetX) / scale, (x + 1 - offsetX) / scale, (y - offsetY) / scale,
                   (y + 1 - offsetY) / scale, &rgba[(size_t(y) * size + x) * 4]);
  ResetDrawingState();
  return true;
}
