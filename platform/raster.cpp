// The framebuffer and the drawing operations on it. Every drawing call ends in
// PutPixel, which clips, so nothing drawn off the screen can write outside it.
#include <cstring>
#include <utility>

#include "platform/backend.h"
#include "platform/platform.h"

uint8_t Framebuffer[ScreenHeight][ScreenWidth];
int BackgroundColour = ColourBlack;
bool FramebufferDirty = true;

const uint32_t PaletteRgb[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
                                 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

static int drawColour = ColourWhite;
static int fillColour = ColourWhite;
static int fillPattern = SolidFill;
static int textSize = 1;
static int currentX = 0, currentY = 0;

// Seen-marks and the explicit work stack of FloodFill: every pixel is pushed at most
// once, so the stack can never overflow.
static uint8_t fillSeen[ScreenHeight][ScreenWidth];
static int32_t fillStack[ScreenHeight * ScreenWidth];

static int ColourIndex(int colour) { return colour & 15; }

uint32_t PaletteColour(int colour) { return PaletteRgb[ColourIndex(colour)]; }

static int ClampToInt(int64_t value) {
  if (value > INT32_MAX) return INT32_MAX;
  if (value < INT32_MIN) return INT32_MIN;
  return static_cast<int>(value);
}

static bool OnScreen(int64_t x, int64_t y) { return x >= 0 && x < ScreenWidth && y >= 0 && y < ScreenHeight; }

int GetPixel(int x, int y) {
  if (!OnScreen(x, y)) return -1;
  return Framebuffer[y][x];
}

// Only a real change marks the screen for showing: the search redraws its texts in
// black while they are hidden, and that must not cost frames.
void PutPixel(int x, int y, int colour) {
  if (!OnScreen(x, y)) return;
  uint8_t index = static_cast<uint8_t>(ColourIndex(colour));
  if (Framebuffer[y][x] == index) return;
  Framebuffer[y][x] = index;
  FramebufferDirty = true;
}

void ClearFramebuffer() {
  std::memset(Framebuffer, 0, sizeof Framebuffer);
  FramebufferDirty = true;
}

void SetLineStyle(int, int) {}  // every line is solid and 1 pixel wide

void SetBkColor(int colour) {
  BackgroundColour = ColourIndex(colour);
  FramebufferDirty = true;
}

void SetColor(int colour) { drawColour = ColourIndex(colour); }
int GetColor() { return drawColour; }

void MoveTo(int x, int y) {
  currentX = x;
  currentY = y;
}

// Rounds numerator / denominator (denominator > 0) to the nearest integer, halves upward.
static int64_t RoundedQuotient(__int128 numerator, __int128 denominator) {
  __int128 twice = 2 * numerator + denominator;
  __int128 q = twice / (2 * denominator);
  if (twice % (2 * denominator) != 0 && twice < 0) q -= 1;  // floor, not truncation
  return static_cast<int64_t>(q);
}

// Each pixel is computed from the endpoints, not stepped, so a line gives the same
// pixels in either direction and only its visible stretch is walked however long it is.
static void DrawSegment(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int colour) {
  int64_t dx = x2 - x1, dy = y2 - y1;
  int64_t adx = dx < 0 ? -dx : dx, ady = dy < 0 ? -dy : dy;
  if (adx == 0 && ady == 0) {
    PutPixel(ClampToInt(x1), ClampToInt(y1), colour);
    return;
  }
  if (adx >= ady) {
    if (dx < 0) {
      std::swap(x1, x2);
      std::swap(y1, y2);
      dx = -dx;
      dy = -dy;
    }
    int64_t from = x1 < 0 ? 0 : x1, to = x2 >= ScreenWidth ? ScreenWidth - 1 : x2;
    for (int64_t x = from; x <= to; x++) {
      int64_t y = y1 + RoundedQuotient(static_cast<__int128>(x - x1) * dy, dx);
      if (OnScreen(x, y)) PutPixel(static_cast<int>(x), static_cast<int>(y), colour);
    }
  } else {
    if (dy < 0) {
      std::swap(x1, x2);
      std::swap(y1, y2);
      dx = -dx;
      dy = -dy;
    }
    int64_t from = y1 < 0 ? 0 : y1, to = y2 >= ScreenHeight ? ScreenHeight - 1 : y2;
    for (int64_t y = from; y <= to; y++) {
      int64_t x = x1 + RoundedQuotient(static_cast<__int128>(y - y1) * dx, dy);
      if (OnScreen(x, y)) PutPixel(static_cast<int>(x), static_cast<int>(y), colour);
    }
  }
}

void LineRel(int dx, int dy) {
  int64_t toX = static_cast<int64_t>(currentX) + dx, toY = static_cast<int64_t>(currentY) + dy;
  DrawSegment(currentX, currentY, toX, toY, drawColour);
  currentX = ClampToInt(toX);
  currentY = ClampToInt(toY);
}

void Line(int x1, int y1, int x2, int y2) { DrawSegment(x1, y1, x2, y2, drawColour); }

static void PlotOctants(int64_t cx, int64_t cy, int64_t x, int64_t y) {
  const int64_t px[8] = {cx + x, cx - x, cx + x, cx - x, cx + y, cx - y, cx + y, cx - y};
  const int64_t py[8] = {cy + y, cy + y, cy - y, cy - y, cy + x, cy + x, cy - x, cy - x};
  for (int i = 0; i < 8; i++)
    if (OnScreen(px[i], py[i])) PutPixel(static_cast<int>(px[i]), static_cast<int>(py[i]), drawColour);
}

// Whether any of the outline can fall on the screen: it cannot when its bounding box
// misses the screen or the whole screen lies well inside it. Beyond that, radii of
// more than MaxCircleRadius are not drawn (no caller comes near; it bounds the work).
constexpr int64_t MaxCircleRadius = 1 << 20;
static bool CircleMayShow(int64_t cx, int64_t cy, int64_t r) {
  if (cx + r < 0 || cx - r >= ScreenWidth || cy + r < 0 || cy - r >= ScreenHeight) return false;
  if (r > MaxCircleRadius) return false;
  const int64_t cornerX[4] = {0, ScreenWidth - 1, 0, ScreenWidth - 1};
  const int64_t cornerY[4] = {0, 0, ScreenHeight - 1, ScreenHeight - 1};
  for (int i = 0; i < 4; i++) {
    int64_t ddx = cornerX[i] - cx, ddy = cornerY[i] - cy;
    if (ddx * ddx + ddy * ddy >= (r - 1) * (r - 1)) return true;
  }
  return false;
}

// The midpoint circle: one octant stepped, mirrored into the other seven.
void Circle(int cx, int cy, int radius) {
  if (radius < 0 || !CircleMayShow(cx, cy, radius)) return;
  int64_t x = 0, y = radius, decision = 1 - static_cast<int64_t>(radius);
  while (x <= y) {
    PlotOctants(cx, cy, x, y);
    x++;
    if (decision < 0) {
      decision += 2 * x + 1;
    } else {
      y--;
      decision += 2 * (x - y) + 1;
    }
  }
}

void SetFillStyle(int pattern, int colour) {
  fillPattern = pattern;
  fillColour = ColourIndex(colour);
}

static void PushFillPixel(int x, int y, int borderColour, int &depth) {
  if (!OnScreen(x, y) || fillSeen[y][x] || Framebuffer[y][x] == borderColour) return;
  fillSeen[y][x] = 1;
  fillStack[depth++] = y * ScreenWidth + x;
}

void FloodFill(int x, int y, int borderColour) {
  int border = ColourIndex(borderColour);
  int colour = fillPattern == EmptyFill ? ColourBlack : fillColour;
  std::memset(fillSeen, 0, sizeof fillSeen);
  int depth = 0;
  PushFillPixel(x, y, border, depth);
  while (depth > 0) {
    int at = fillStack[--depth];
    int px = at % ScreenWidth, py = at / ScreenWidth;
    PutPixel(px, py, colour);
    PushFillPixel(px + 1, py, border, depth);
    PushFillPixel(px - 1, py, border, depth);
    PushFillPixel(px, py + 1, border, depth);
    PushFillPixel(px, py - 1, border, depth);
  }
}

void SetTextStyle(int, int, int size) {
  if (size < 1) size = 1;
  if (size > 10) size = 10;
  textSize = size;
}

static void DrawGlyph(int64_t left, int64_t top, unsigned char c) {
  if (c < FirstGlyph || c > LastGlyph) return;
  const uint8_t *rows = Font8x8[c - FirstGlyph];
  for (int row = 0; row < 8; row++)
    for (int column = 0; column < 8; column++) {
      if (!(rows[row] & (0x80 >> column))) continue;
      for (int dy = 0; dy < textSize; dy++)
        for (int dx = 0; dx < textSize; dx++) {
          int64_t px = left + column * textSize + dx, py = top + row * textSize + dy;
          if (OnScreen(px, py)) PutPixel(static_cast<int>(px), static_cast<int>(py), drawColour);
        }
    }
}

void OutTextXY(int x, int y, const char *text) {
  if (!text) return;
  int64_t left = x;
  for (const char *c = text; *c; c++) {
    DrawGlyph(left, y, static_cast<unsigned char>(*c));
    left += 8 * textSize;
  }
}

void OutText(const char *text) {
  if (!text) return;
  OutTextXY(currentX, currentY, text);
  currentX = ClampToInt(static_cast<int64_t>(currentX) + static_cast<int64_t>(std::strlen(text)) * 8 * textSize);
}
