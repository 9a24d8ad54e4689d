// vgachess-iconpixels.js SIZE FILE (under node): the page's icon, the game's own white king
// (DrawKingIcon) at SIZE x SIZE pixels, as raw red, green, blue and alpha bytes for
// tools/web/png.mjs to wrap as a PNG file. The browser build makes the manifest's icons so.
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "display/display.h"

int main(int argc, char **argv) {
  const int size = argc == 3 ? atoi(argv[1]) : 0;
  if (size < 8 || size > 1024) {
    fprintf(stderr, "usage: vgachess-iconpixels SIZE FILE (SIZE 8..1024)\n");
    return 2;
  }
  std::vector<uint8_t> rgba(size_t(size) * size * 4);
  if (!DrawKingIcon(size, rgba.data())) return 1;
  FILE *out = fopen(argv[2], "wb");
  if (!out || fwrite(rgba.data(), 1, rgba.size(), out) != rgba.size() || fclose(out) != 0) {
    fprintf(stderr, "vgachess-iconpixels: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
