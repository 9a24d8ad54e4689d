// vgachess-icon SIZE FILE.png: the desktop icon, the game's own white king (DrawKingIcon)
// at SIZE x SIZE pixels with a transparent background. The build makes one per icon size.
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "display/display.h"
#include "platform/headless/headless.h"

namespace {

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
  std::vector<uint8_t> rgba(size_t(size) * size * 4);
  if (!DrawKingIcon(size, rgba.data())) {
    fprintf(stderr, "vgachess-icon: the king drew nothing\n");
    return 1;
  }
  if (!WriteRgbaPng(argv[2], rgba, size)) {
    fprintf(stderr, "vgachess-icon: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
