// vgachess-icon SIZE FILE.png: the desktop icon, the game's own white king drawn by its
// figure procedure on the headless framebuffer, cut out and scaled to SIZE x SIZE pixels
// with a transparent background. The build makes one per icon size.
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "display/display.h"
#include "platform/headless/headless.h"

namespace {

constexpr int Backdrop = ColourRed;  // a colour the white king does not use: transparent
constexpr int AnchorX = 100, AnchorY = 100;
constexpr double MarginShare = 1.0 / 16;  // of the icon's side on each edge

struct Box {
  int left, top, right, bottom;  // right and bottom exclusive
};

// The pixels the figure covers.
Box FigureBox() {
  Box box = {ScreenWidth, ScreenHeight, 0, 0};
  for (int y = 0; y < ScreenHeight; y++)
    for (int x = 0; x < ScreenWidth; x++)
      if (Framebuffer[y][x] != Backdrop) {
        box.left = std::min(box.left, x);
        box.top = std::min(box.top, y);
        box.right = std::max(box.right, x + 1);
        box.bottom = std::max(box.bottom, y + 1);
      }
  return box;
}

// How much of the unit cell [index, index + 1) the span [from, to) covers.
double Overlap(double from, double to, int index) {
  return std::max(0.0, std::min(to, index + 1.0) - std::max(from, double(index)));
}

// The figure scaled into a square of `size` by area averaging: every icon pixel is the
// mean of the figure pixels under it, the backdrop counting as transparent. Colours are
// averaged weighted by their opacity, so the edges do not darken.
std::vector<uint8_t> ScaledIcon(const Box &box, int size) {
  const int width = box.right - box.left, height = box.bottom - box.top;
  const double inner = size * (1 - 2 * MarginShare);
  const double scale = inner / std::max(width, height);  // icon pixels per figure pixel
  const double offsetX = (size - width * scale) / 2, offsetY = (size - height * scale) / 2;
  std::vector<uint8_t> rgba(size_t(size) * size * 4, 0);
  for (int y = 0; y < size; y++)
    for (int x = 0; x < size; x++) {
      const double fromX = (x - offsetX) / scale, toX = (x + 1 - offsetX) / scale;
      const double fromY = (y - offsetY) / scale, toY = (y + 1 - offsetY) / scale;
      double red = 0, green = 0, blue = 0, cover = 0;
      for (int fy = std::max(0, int(std::floor(fromY))); fy < std::min(height, int(std::ceil(toY))); fy++)
        for (int fx = std::max(0, int(std::floor(fromX))); fx < std::min(width, int(std::ceil(toX))); fx++) {
          const int colour = Framebuffer[box.top + fy][box.left + fx];
          if (colour == Backdrop) continue;
          const double part = Overlap(fromX, toX, fx) * Overlap(fromY, toY, fy);
          const uint32_t rgb = PaletteColour(colour);
          red += part * (rgb >> 16 & 0xFF);
          green += part * (rgb >> 8 & 0xFF);
          blue += part * (rgb & 0xFF);
          cover += part;
        }
      const double area = (toX - fromX) * (toY - fromY);
      uint8_t *pixel = &rgba[(size_t(y) * size + x) * 4];
      if (cover <= 0) continue;
      pixel[0] = uint8_t(std::lround(red / cover));
      pixel[1] = uint8_t(std::lround(green / cover));
      pixel[2] = uint8_t(std::lround(blue / cover));
      pixel[3] = uint8_t(std::lround(255 * std::min(1.0, cover / area)));
    }
  return rgba;
}

bool WriteRgbaPng(const char *path, const std::vector<uint8_t> &rgba, int size) {
  png_image image;
  memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = png_uint_32(size);
  image.height = png_uint_32(size);
  image.format = PNG_FORMAT_RGBA;
  return png_image_write_to_file(&image, path, 0, rgba.data(), 0, nullptr) != 0;
}

}  // namespace

int main(int argc, char **argv) {
  const int size = argc == 3 ? atoi(argv[1]) : 0;
  if (size < 8 || size > 1024) {
    fprintf(stderr, "usage: vgachess-icon SIZE FILE.png (SIZE 8..1024)\n");
    return 2;
  }
  HeadlessReset();
  memset(Framebuffer, Backdrop, sizeof Framebuffer);
  DrawFigure(King, AnchorX, AnchorY);  // White's codes are positive
  const Box box = FigureBox();
  if (box.right <= box.left) {
    fprintf(stderr, "vgachess-icon: the king drew nothing\n");
    return 1;
  }
  if (!WriteRgbaPng(argv[2], ScaledIcon(box, size), size)) {
    fprintf(stderr, "vgachess-icon: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
