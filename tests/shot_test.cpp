// The screenshot tool writes a picture of the whole screen that libpng reads back: 640x480,
// the board where the screen map puts it, in the standard palette.
#include <gtest/gtest.h>
#include <png.h>

#include <cstring>
#include <string>
#include <vector>

#include "tests/child_process.h"
#include "tests/record_files.h"

namespace {

uint32_t RgbAt(const std::vector<png_byte> &rgb, int width, int x, int y) {
  const png_byte *p = &rgb[3 * (size_t(y) * width + x)];
  return uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
}

}  // namespace

TEST(Screenshot, WritesTheScreenAsA640x480PngWithA1DarkGrey) {
  ScratchFolder scratch;
  scratch.Enter();
  ChildOptions options;
  options.arguments = {"shot.png"};
  const ChildRun run = RunChild(VGACHESS_SHOT_BINARY, options, "", 120000);
  ASSERT_TRUE(run.endedByItself) << run.errors;
  ASSERT_EQ(run.exitCode, 0) << run.errors;

  png_image image;
  memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  ASSERT_TRUE(png_image_begin_read_from_file(&image, "shot.png")) << image.message;
  EXPECT_EQ(image.width, 640u);
  EXPECT_EQ(image.height, 480u);
  image.format = PNG_FORMAT_RGB;
  std::vector<png_byte> rgb(PNG_IMAGE_SIZE(image));
  ASSERT_TRUE(png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) << image.message;
  const int width = int(image.width);

  // a1's cell spans x 121..169, y 391..439; (127, 397) lies outside every figure and
  // beyond the cursor frame and the from-square marker (7 pixels from the grid lines).
  EXPECT_EQ(RgbAt(rgb, width, 127, 397), 0x555555u) << "a1 is dark grey";
  EXPECT_EQ(RgbAt(rgb, width, 177, 397), 0xAAAAAAu) << "b1 is light grey";
  EXPECT_EQ(RgbAt(rgb, width, 120, 40), 0xFFFFFFu) << "the grid is white";
  EXPECT_EQ(RgbAt(rgb, width, 600, 470), 0x000000u) << "the screen is black";

  // The run's record stays in the tool's own folder.
  EXPECT_EQ(ReadRecord(), "<no record>");
  scratch.Leave();
}
