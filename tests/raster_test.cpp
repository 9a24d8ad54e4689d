// The drawing rules the board, the figures and the texts rely on, checked on the
// framebuffer; plus the test backend's own controls and the random generator.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <set>
#include <utility>

#include "platform/headless/headless.h"
#include "platform/platform.h"

namespace {

using PixelSet = std::set<std::pair<int, int>>;

// The pixels come back as a set of (x, y) pairs, so two drawings compare with == whatever order
// they were drawn in. The framebuffer itself is indexed row first.
PixelSet PixelsOfColour(int colour) {
  PixelSet pixels;
  for (int y = 0; y < ScreenHeight; y++)
    for (int x = 0; x < ScreenWidth; x++)
      if (Framebuffer[y][x] == colour) pixels.insert({x, y});
  return pixels;
}

int CountColour(int colour) {
  int count = 0;
  for (int y = 0; y < ScreenHeight; y++)
    for (int x = 0; x < ScreenWidth; x++) count += Framebuffer[y][x] == colour;
  return count;
}

// One leftover pixel of any colour other than 0 makes this false.
bool ScreenIsBlack() { return CountColour(0) == ScreenWidth * ScreenHeight; }

// Colour, text style, fill style and current point live in the platform layer and outlast a test,
// so each test starts from the same values and may change them without restoring.
class Raster : public ::testing::Test {
 protected:
  void SetUp() override {
    ClearFramebuffer();
    SetColor(ColourWhite);
    SetTextStyle(DefaultFont, HorizDir, 1);
    SetFillStyle(SolidFill, ColourWhite);
    MoveTo(0, 0);
  }
};

struct Segment {
  int x1, y1, x2, y2;
};

// A single point, both axes, both diagonals, shallow and steep slopes and lines drawn right to
// left. Both ends lie on the screen, so clipping never lowers the pixel count.
const Segment OnScreenSegments[] = {
    {10, 10, 10, 10}, {10, 10, 50, 10},   {10, 10, 10, 50}, {10, 10, 50, 50}, {50, 10, 10, 50}, {10, 10, 51, 23},
    {10, 10, 23, 51}, {300, 200, 7, 199}, {0, 0, 639, 479}, {639, 0, 0, 479}, {5, 5, 6, 7},     {100, 100, 97, 103},
};

TEST_F(Raster, LineDrawsBothEndsOnePixelPerStepTheSameEitherWay) {
  for (const Segment &s : OnScreenSegments) {
    SCOPED_TRACE(testing::Message() << s.x1 << "," << s.y1 << " to " << s.x2 << "," << s.y2);
    ClearFramebuffer();
    Line(s.x1, s.y1, s.x2, s.y2);
    PixelSet forward = PixelsOfColour(ColourWhite);
    EXPECT_EQ(GetPixel(s.x1, s.y1), ColourWhite);
    EXPECT_EQ(GetPixel(s.x2, s.y2), ColourWhite);
    // The longer axis sets the count: (10,10) to (51,23) takes 41 steps and 42 pixels, and a
    // single point takes 0 steps and 1 pixel.
    int steps = std::max(std::abs(s.x2 - s.x1), std::abs(s.y2 - s.y1));
    EXPECT_EQ(static_cast<int>(forward.size()), steps + 1);

    // Rounding must not depend on the direction, or a line erased from its other end would leave
    // pixels behind.
    ClearFramebuffer();
    Line(s.x2, s.y2, s.x1, s.y1);
    EXPECT_EQ(PixelsOfColour(ColourWhite), forward);

    ClearFramebuffer();
    MoveTo(s.x1, s.y1);
    LineRel(s.x2 - s.x1, s.y2 - s.y1);
    EXPECT_EQ(PixelsOfColour(ColourWhite), forward);
  }
}

TEST_F(Raster, LineRelMovesTheCurrentPointAndLineLeavesIt) {
  MoveTo(10, 10);
  LineRel(5, 0);
  LineRel(0, 5);
  LineRel(-5, -5);  // back to the start: three lines of 6 pixels sharing 3 corners
  EXPECT_EQ(CountColour(ColourWhite), 6 + 6 + 6 - 3);
  EXPECT_EQ(GetPixel(15, 10), ColourWhite);
  EXPECT_EQ(GetPixel(15, 15), ColourWhite);
  EXPECT_EQ(GetPixel(12, 12), ColourWhite);

  ClearFramebuffer();
  MoveTo(100, 100);
  Line(200, 200, 210, 200);
  LineRel(0, 0);  // plots the current point, which Line must not have moved
  EXPECT_EQ(GetPixel(100, 100), ColourWhite);
  EXPECT_EQ(GetPixel(210, 200), ColourWhite);
  // Columns 200 to 210 make 11 pixels, and the plotted current point adds one.
  EXPECT_EQ(CountColour(ColourWhite), 11 + 1);
}

TEST_F(Raster, DrawingAgainInColourZeroRestoresTheBackground) {
  // The third text holds all 32 ASCII punctuation marks.
  const char *texts[] = {"Nodes 12345", "e2-e4 Qxf7+", "!\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~", "0.00"};
  for (int size = 1; size <= 3; size++)
    for (const char *text : texts) {
      SCOPED_TRACE(testing::Message() << text << " size " << size);
      SetTextStyle(DefaultFont, HorizDir, size);
      SetColor(ColourYellow);
      OutTextXY(13, 77, text);
      // Without this, a text that draws nothing would pass the black screen check below.
      EXPECT_GT(CountColour(ColourYellow), 0);
      SetColor(ColourBlack);
      OutTextXY(13, 77, text);
      EXPECT_TRUE(ScreenIsBlack());
    }
  // The screen is not cleared between segments: each one starts from the black that the previous
  // erase left.
  for (const Segment &s : OnScreenSegments) {
    SetColor(ColourLightRed);
    Line(s.x1, s.y1, s.x2, s.y2);
    SetColor(ColourBlack);
    Line(s.x1, s.y1, s.x2, s.y2);
    EXPECT_TRUE(ScreenIsBlack());
  }
}

TEST_F(Raster, TextSizesScaleTheGlyphIntoCellsOf8_16_24) {
  SetTextStyle(DefaultFont, HorizDir, 1);
  OutTextXY(0, 0, "W@g");
  // Three characters of 8 by 8 pixels, copied out because the framebuffer is cleared before the
  // larger sizes are drawn.
  uint8_t small[8][24];
  for (int y = 0; y < 8; y++)
    for (int x = 0; x < 24; x++) small[y][x] = Framebuffer[y][x];
  int smallCount = CountColour(ColourWhite);
  ASSERT_GT(smallCount, 0);

  for (int size = 2; size <= 3; size++) {
    SCOPED_TRACE(size);
    ClearFramebuffer();
    SetTextStyle(DefaultFont, HorizDir, size);
    OutTextXY(100, 50, "W@g");
    // Each pixel becomes a block of size by size: 4 times the count at size 2, 9 times at size 3.
    EXPECT_EQ(CountColour(ColourWhite), smallCount * size * size);
    // Integer division leads back to the source pixel: at size 3, columns 0 to 2 read small column
    // 0 and columns 3 to 5 read column 1. Blank pixels are compared too.
    for (int y = 0; y < 8 * size; y++)
      for (int x = 0; x < 24 * size; x++)
        ASSERT_EQ(GetPixel(100 + x, 50 + y), small[y / size][x / size]) << x << "," << y;
  }
}

TEST_F(Raster, TextDrawsOnlyGlyphPixelsAndOutTextAdvances) {
  // On a black screen a painted cell background could go unnoticed. On blue it would show as a
  // third colour and break the sum of white and blue below. No white border exists yet, so the
  // fill reaches every pixel.
  SetFillStyle(SolidFill, ColourBlue);
  FloodFill(0, 0, ColourWhite);  // the whole screen blue
  SetTextStyle(DefaultFont, HorizDir, 2);
  OutTextXY(40, 40, "Ab");
  int glyphPixels = CountColour(ColourWhite);
  EXPECT_EQ(glyphPixels + CountColour(ColourBlue), ScreenWidth * ScreenHeight);
  // Two cells of 16 pixels from (40, 40) cover columns 40 to 71 and rows 40 to 55.
  for (const auto &[x, y] : PixelsOfColour(ColourWhite)) {
    EXPECT_GE(x, 40);
    EXPECT_LT(x, 40 + 2 * 16);
    EXPECT_GE(y, 40);
    EXPECT_LT(y, 40 + 16);
  }

  PixelSet together = PixelsOfColour(ColourWhite);
  ClearFramebuffer();
  MoveTo(40, 40);
  OutText("A");
  OutText("b");
  EXPECT_EQ(PixelsOfColour(ColourWhite), together);
  LineRel(0, 0);  // the current point is now one cell past the "b"
  // Column 72 lies outside both cells, so no glyph pixel can be mistaken for the plotted point.
  EXPECT_EQ(GetPixel(40 + 2 * 16, 40), ColourWhite);
}

TEST_F(Raster, FloodFillIsFourConnectedAndPaintsOverOtherColours) {
  // A square of border colour whose top-right corner is a diagonal step: the corner
  // pixel (30, 10) touches the inside only diagonally.
  SetColor(ColourGreen);
  Line(10, 10, 29, 10);
  Line(30, 11, 30, 30);
  Line(10, 30, 30, 30);
  Line(10, 10, 10, 30);
  SetColor(ColourYellow);
  Line(15, 15, 25, 20);  // other colours inside are painted over
  PutPixel(100, 100, ColourYellow);
  SetFillStyle(SolidFill, ColourLightRed);
  FloodFill(20, 25, ColourGreen);

  // The inside runs from 11 to 29 both ways, 19 by 19 pixels, including those the yellow line
  // held.
  EXPECT_EQ(CountColour(ColourLightRed), 19 * 19);
  // Only the yellow pixel outside the square survives, so the fill covered the inner line and did
  // not leak out.
  EXPECT_EQ(CountColour(ColourYellow), 1);
  EXPECT_EQ(GetPixel(30, 10), ColourBlack);
  EXPECT_EQ(GetPixel(31, 9), ColourBlack);
  EXPECT_EQ(GetPixel(29, 11), ColourLightRed);

  // Seeds on the border or off the screen fill nothing.
  FloodFill(10, 20, ColourGreen);
  FloodFill(-1, 20, ColourGreen);
  FloodFill(20, ScreenHeight, ColourGreen);
  EXPECT_EQ(CountColour(ColourLightRed), 19 * 19);
}

TEST_F(Raster, FloodFillInsideAClosedCircleStaysInside) {
  SetColor(ColourWhite);
  Circle(50, 50, 3);
  PixelSet outline = PixelsOfColour(ColourWhite);
  for (const auto &[x, y] : outline) {
    // Accepts squared distances from 6 to 12 around the exact 9: an offset of (1, 3) gives 10 and
    // passes, (3, 2) gives 13 and fails.
    int d2 = (x - 50) * (x - 50) + (y - 50) * (y - 50);
    EXPECT_TRUE(d2 >= 2 * 2 + 2 && d2 <= 4 * 4 - 4) << x << "," << y;  // about 3 from the centre
  }
  EXPECT_EQ(GetPixel(50, 47), ColourWhite);
  EXPECT_EQ(GetPixel(53, 50), ColourWhite);
  EXPECT_EQ(GetPixel(50, 50), ColourBlack);

  SetFillStyle(SolidFill, ColourCyan);
  FloodFill(50, 50, ColourWhite);
  // A leak through the outline would put cyan 3 or more pixels from the centre on some axis.
  for (const auto &[x, y] : PixelsOfColour(ColourCyan)) {
    EXPECT_LT(std::abs(x - 50), 3);
    EXPECT_LT(std::abs(y - 50), 3);
  }
  EXPECT_GT(CountColour(ColourCyan), 9);
  EXPECT_EQ(PixelsOfColour(ColourWhite), outline);
}

TEST_F(Raster, EverythingIsClippedAtTheFourEdges) {
  Line(-100, 5, ScreenWidth + 100, 5);
  Line(7, -100, 7, ScreenHeight + 100);
  // The row and the column share the pixel (7, 5), which counts once.
  EXPECT_EQ(CountColour(ColourWhite), ScreenWidth + ScreenHeight - 1);

  ClearFramebuffer();
  // The distance from INT_MIN to INT_MAX does not fit in an int. Only row 9 is checked afterwards;
  // the other calls just have to return.
  Line(INT_MIN, 9, INT_MAX, 9);
  Line(INT_MIN, INT_MIN, INT_MAX, INT_MAX);
  MoveTo(INT_MAX, INT_MAX);
  LineRel(INT_MAX, INT_MAX);
  MoveTo(INT_MIN, 0);
  OutText("beyond the left edge");
  for (int x = 0; x < ScreenWidth; x++) EXPECT_EQ(GetPixel(x, 9), ColourWhite);

  // A glyph half off an edge keeps exactly its visible half.
  ClearFramebuffer();
  OutTextXY(300, 300, "M");
  PixelSet whole = PixelsOfColour(ColourWhite);
  struct Offset {
    int x, y;
  };
  // With 8-pixel glyphs, -4 leaves the last four columns or rows visible, and the size minus 4
  // leaves the first four.
  const Offset edges[] = {{-4, 300}, {ScreenWidth - 4, 300}, {300, -4}, {300, ScreenHeight - 4}};
  for (const Offset &at : edges) {
    SCOPED_TRACE(testing::Message() << at.x << "," << at.y);
    ClearFramebuffer();
    OutTextXY(at.x, at.y, "M");
    PixelSet expected;
    for (const auto &[x, y] : whole) {
      // Moves the reference glyph from (300, 300) to the tested place and drops what falls off the
      // screen.
      int nx = x - 300 + at.x, ny = y - 300 + at.y;
      if (nx >= 0 && nx < ScreenWidth && ny >= 0 && ny < ScreenHeight) expected.insert({nx, ny});
    }
    // An empty expectation would let a glyph that was not drawn at all pass.
    EXPECT_FALSE(expected.empty());
    EXPECT_EQ(PixelsOfColour(ColourWhite), expected);
  }

  ClearFramebuffer();
  Circle(0, 0, 3);
  Circle(ScreenWidth - 1, ScreenHeight - 1, 3);
  Circle(-2, ScreenHeight / 2, 3);
  Circle(INT_MAX, INT_MIN, INT_MAX);
  SetTextStyle(DefaultFont, HorizDir, 3);
  OutTextXY(ScreenWidth - 10, ScreenHeight - 10, "Wide text that runs off the screen");
  PutPixel(-1, 0, ColourWhite);
  PutPixel(ScreenWidth, 0, ColourWhite);
  PutPixel(0, ScreenHeight, ColourWhite);
  // Reading off the screen gives -1, which no black pixel can be confused with.
  EXPECT_EQ(GetPixel(-1, 0), -1);
  EXPECT_EQ(GetPixel(0, ScreenHeight), -1);
  EXPECT_EQ(GetPixel(0, 3), ColourWhite);
  EXPECT_EQ(GetPixel(ScreenWidth - 4, ScreenHeight - 1), ColourWhite);
  // The circle centred on column -2 reaches column -2 + 3 = 1.
  EXPECT_EQ(GetPixel(1, ScreenHeight / 2), ColourWhite);
}

TEST(HeadlessBackend, KeysClockAndTones) {
  HeadlessReset();
  EXPECT_FALSE(KeyPressed());
  // A function key arrives as two bytes, a 0 and then its code, so it takes two reads and counts
  // as two of the four pending keys.
  const uint8_t f1[] = {0, 59};
  HeadlessPushKeys(f1, 2);
  HeadlessPushText("e2");
  EXPECT_TRUE(KeyPressed());
  EXPECT_EQ(HeadlessPendingKeys(), 4);
  EXPECT_EQ(ReadKey(), 0);
  EXPECT_EQ(ReadKey(), 59);
  EXPECT_EQ(ReadKey(), 'e');
  EXPECT_EQ(ReadKey(), '2');
  EXPECT_FALSE(KeyPressed());

  TimeOfDay t = GetTime();
  EXPECT_EQ(t.hour, 12);
  EXPECT_EQ(t.minute * 100 + t.second * 10 + t.hundredths, 0);
  // 95 + 7 = 102 hundredths: one second is carried through minute and hour to midnight, and 2
  // hundredths remain.
  HeadlessSetTime({23, 59, 59, 95});
  HeadlessAdvanceHundredths(7);  // over midnight
  t = GetTime();
  EXPECT_EQ(t.hour, 0);
  EXPECT_EQ(t.minute, 0);
  EXPECT_EQ(t.second, 0);
  EXPECT_EQ(t.hundredths, 2);
  // The clock moves on after each reading: the first call still sees 0.02 seconds, the second 0.02
  // + 1.50 = 1.52.
  HeadlessSetAutoAdvance(150);
  GetTime();
  t = GetTime();
  EXPECT_EQ(t.second, 1);
  EXPECT_EQ(t.hundredths, 52);

  // Silence is logged as a tone of 0 hertz, hence two entries.
  Sound(300);
  NoSound();
  EXPECT_EQ(HeadlessToneCount(), 2);
  EXPECT_EQ(HeadlessToneHertz(0), 300);
  EXPECT_EQ(HeadlessToneHertz(1), 0);
  HeadlessReset();
  EXPECT_EQ(HeadlessToneCount(), 0);
}

int closeCalls = 0;
// Queues Esc itself, so the ReadKey that called it has a key to return.
void CountClose() {
  closeCalls++;
  const uint8_t esc = 27;
  HeadlessPushKeys(&esc, 1);
}

TEST(HeadlessBackend, AnEmptyKeyScriptEndsAsClosingTheWindow) {
  HeadlessReset();
  SetCloseHandler(nullptr);
  EXPECT_EQ(ReadKey(), 27);
  SetCloseHandler(CountClose);
  EXPECT_EQ(ReadKey(), 27);
  EXPECT_EQ(closeCalls, 1);
  // The handler outlasts the test and would otherwise be called in later ones.
  SetCloseHandler(nullptr);
}

TEST(PlatformRandom, UniformWithinTheBound) {
  // A fixed seed gives the same draws on every run, so the statistical check below cannot fail by
  // chance now and then.
  RandomSeed(12345);
  EXPECT_EQ(Random(0), 0);
  EXPECT_EQ(Random(-5), 0);
  EXPECT_EQ(Random(1), 0);
  constexpr int Bound = 7, Draws = 70000;
  int counts[Bound] = {};
  for (int i = 0; i < Draws; i++) {
    int r = Random(Bound);
    ASSERT_GE(r, 0);
    ASSERT_LT(r, Bound);
    counts[r]++;
  }
  double chiSquare = 0;
  // Each value is expected 10000 times; a count of 10100 adds 100 * 100 / 10000 = 1.
  for (int c : counts) chiSquare += (c - Draws / Bound) * (c - Draws / Bound) / double(Draws / Bound);
  EXPECT_LT(chiSquare, 22.5);  // 6 degrees of freedom, p = 0.001

  RandomSeed(99);
  int first = Random(1000000);
  RandomSeed(99);
  EXPECT_EQ(Random(1000000), first);
}

}  // namespace
