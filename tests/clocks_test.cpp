// The clocks: their texts, what the human and the computer are charged, the search
// budget and the waits, on the headless backend's fake clock.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "platform/headless/headless.h"
#include "play/play.h"
#include "tests/pixels.h"

namespace {

TimeOfDay At(int hour, int minute, int second, int hundredths) {
  return TimeOfDay{uint16_t(hour), uint16_t(minute), uint16_t(second), uint16_t(hundredths)};
}

// The text is copied out of the local buffer, so the result outlives the call, and EXPECT_EQ
// compares characters instead of pointers.
std::string Formatted(int32_t hundredths) {
  char text[ClockTextSize];
  FormatClock(hundredths, text, sizeof text);
  return text;
}

// The awkward rows are the small negatives and the extremes. For -1 and -99 the whole seconds are
// 0, so the minus sign cannot come from dividing by 100. INT32_MIN has no positive counterpart in
// 32 bits, so its digits cannot be had by plain negation.
TEST(ClockText, SecondsWithTwoDecimals) {
  const struct {
    int32_t hundredths;
    const char *text;
  } cases[] = {
      {30000, "300.00"}, {5, "0.05"},   {-150, "-1.50"}, {720000, "7200.00"},        {0, "0.00"},
      {-1, "-0.01"},     {100, "1.00"}, {-99, "-0.99"},  {INT32_MAX, "21474836.47"}, {INT32_MIN, "-21474836.48"},
  };
  for (const auto &c : cases) EXPECT_EQ(Formatted(c.hundredths), c.text) << c.hundredths;
}

class Clocks : public ::testing::Test {
 protected:
  void SetUp() override {
    HeadlessReset();
    ClearFramebuffer();
    // Set before ResetClocks, which takes both remaining times from these start values.
    playerStart = computerStart = 30000;
    bonusPerMove = 0;
    gameOver = false;
    // The framebuffer has just been cleared, so the stored texts are emptied to agree with a
    // screen that shows no clock yet.
    playerClockText[0] = computerClockText[0] = '\0';
    ResetClocks();
  }
};

TEST_F(Clocks, ResetShowsBothClocksAndTheirLabels) {
  SearchElapsed = 77;
  // Differs from the 30000 of SetUp and gives a shorter text, five characters instead of six, so a
  // leftover glyph would show.
  playerStart = 9000;
  computerStart = 720000;
  ResetClocks();
  EXPECT_EQ(playerRemaining, 9000);
  EXPECT_EQ(computerRemaining, 720000);
  EXPECT_EQ(SearchElapsed, 0);
  EXPECT_STREQ(playerClockText, "90.00");
  EXPECT_STREQ(computerClockText, "7200.00");
  // The old texts are gone: "300.00" had a glyph in its fifth cell, "90.00" has none there.
  EXPECT_EQ(CountPixels(0 + 16 * 5, 400, 16, 16, ColourLightGrey), 0);
  EXPECT_GT(CountPixels(0, 400, 16 * 5, 16, ColourLightGrey), 0);
  // Seven characters of "7200.00", each 16 pixels wide.
  EXPECT_GT(CountPixels(0, 50, 16 * 7, 16, ColourLightGrey), 0);
  // "seconds left" in the small font under each clock.
  EXPECT_GT(CountPixels(0, 75, 8 * 12, 8, ColourLightGrey), 0);
  EXPECT_GT(CountPixels(0, 425, 8 * 12, 8, ColourLightGrey), 0);
  // The label's 12 characters of 8 pixels end at x = 96; the cell after them must be blank.
  EXPECT_EQ(CountPixels(8 * 12, 75, 8, 8, ColourLightGrey), 0);
}

// The clock before and after one charge: after = before - time used + bonus, held within the
// int32_t range. With plies at 0 or 1 the time used is not charged, but the bonus still counts.
struct PlayerCase {
  const char *name;
  TimeOfDay turnStart, now;
  int16_t plies;
  int32_t bonus, before, after;
};

// Worked row: 12:00:00.50 to 12:01:02.25 is 61.75 seconds, so 30000 - 6175 = 23825. Across
// midnight the plain difference is negative, yet the charge must be the 20 seconds that passed.
TEST_F(Clocks, ChargePlayer) {
  const PlayerCase cases[] = {
      {"across midnight", At(23, 59, 50, 0), At(0, 0, 10, 0), 2, 0, 30000, 28000},
      {"hundredths count too", At(12, 0, 0, 50), At(12, 1, 2, 25), 3, 0, 30000, 23825},
      {"over an hour", At(9, 30, 0, 0), At(10, 45, 30, 10), 6, 0, 720000, 720000 - 453010},
      {"the bonus is added", At(12, 0, 0, 0), At(12, 0, 5, 0), 2, 250, 30000, 29750},
      {"a negative bonus takes time", At(12, 0, 0, 0), At(12, 0, 5, 0), 2, -300, 30000, 29200},
      {"human on White: first move free", At(12, 0, 0, 0), At(12, 10, 0, 0), 1, 500, 30000, 30500},
      {"computer on White: nothing charged", At(12, 0, 0, 0), At(12, 10, 0, 0), 0, 500, 30000, 30500},
      {"first move, negative bonus", At(12, 0, 0, 0), At(12, 10, 0, 0), 1, -300, 30000, 29700},
      {"overstepped", At(12, 0, 0, 50), At(12, 0, 3, 51), 4, 0, 300, -1},
      {"less than a second", At(12, 0, 0, 0), At(12, 0, 0, 99), 4, 0, 300, 201},
      {"hundredths below the start", At(12, 0, 0, 50), At(12, 0, 1, 25), 4, 0, 300, 225},
      {"no wrap past the top", At(12, 0, 0, 0), At(12, 0, 0, 0), 4, 1000, INT32_MAX - 10, INT32_MAX},
      {"no wrap past the bottom", At(12, 0, 0, 0), At(12, 0, 1, 0), 4, INT32_MIN, -50, INT32_MIN},
  };
  for (const PlayerCase &c : cases) {
    SCOPED_TRACE(c.name);
    turnStart = c.turnStart;
    HeadlessSetTime(c.now);
    plyCount = c.plies;
    bonusPerMove = c.bonus;
    playerRemaining = c.before;
    // An arbitrary marker: charging the human must leave the computer's clock alone.
    computerRemaining = 12345;
    ChargePlayer();
    EXPECT_EQ(playerRemaining, c.after);
    EXPECT_EQ(playerClockText, Formatted(c.after));
    EXPECT_EQ(computerRemaining, 12345);
  }
}

// One hundredth is charged on top of the elapsed time: 5 - 4 - 1 = 0, while 5 - 5 - 1 = -1. The
// game is over once either clock is below zero.
struct ComputerCase {
  int32_t before, elapsed, player;
  int32_t after;
  bool over;
};

TEST_F(Clocks, ChargeComputerAndTheRunOutTest) {
  const ComputerCase cases[] = {
      {30000, 1, 30000, 29998, false},  // a searched move costs at least two hundredths
      {30000, 0, 30000, 29999, false},  // a book move with no time check since the new game
      {5, 4, 30000, 0, false},          // 0.00 has not run out
      {5, 5, 30000, -1, true},          // -0.01 has
      {30000, 1, 0, 29998, false},     {30000, 1, -1, 29998, true},  // the human's clock is tested too
  };
  for (const ComputerCase &c : cases) {
    SCOPED_TRACE(testing::Message() << c.before << " - " << c.elapsed << ", player " << c.player);
    // Cleared for each row, or the end of the game in one row would carry over into the next,
    // which expects false.
    gameOver = false;
    computerRemaining = c.before;
    playerRemaining = c.player;
    SearchElapsed = c.elapsed;
    // Four different values, so that fields swapped in turnStart would be noticed.
    HeadlessSetTime(At(15, 16, 17, 18));
    ChargeComputer();
    EXPECT_EQ(computerRemaining, c.after);
    EXPECT_EQ(gameOver, c.over);
    EXPECT_EQ(computerClockText, Formatted(c.after));
    EXPECT_EQ(turnStart.hour, 15);  // the human's time starts now
    EXPECT_EQ(turnStart.minute, 16);
    EXPECT_EQ(turnStart.second, 17);
    EXPECT_EQ(turnStart.hundredths, 18);
  }
}

// The division drops the remainder: 59 / 30 gives 1, and 29 / 30 leaves no budget at all.
TEST_F(Clocks, TheBudgetIsAThirtiethOfTheComputersClock) {
  const int32_t cases[][2] = {{30000, 1000}, {720000, 24000}, {59, 1}, {29, 0}, {100, 3}};
  for (const auto &c : cases) {
    computerRemaining = c[0];
    EXPECT_EQ(ComputerBudget(), c[1]) << c[0];
  }
}

// The headless clock moves one hundredth at every rest, so a wait ends exactly on time,
// also when the second turns during it.
TEST_F(Clocks, WaitsCountHundredthsAcrossTheSecond) {
  const struct {
    TimeOfDay start;
    uint16_t wait;
  } cases[] = {{At(12, 0, 0, 0), 15}, {At(12, 0, 0, 90), 20}, {At(23, 59, 59, 99), 20}, {At(12, 0, 0, 5), 0}};
  for (const auto &c : cases) {
    HeadlessSetTime(c.start);
    WaitHundredths(c.wait);
    TimeOfDay now = GetTime();
    int32_t moved = (now.second * 100 + now.hundredths) - (c.start.second * 100 + c.start.hundredths);
    // Only seconds and hundredths are compared, so a wait that crosses a minute comes out
    // negative. From 23:59:59.99, 20 hundredths lead to 0.19: 19 - 5999 = -5980, and adding 6000
    // gives 20. This holds for waits shorter than a minute.
    if (moved < 0) moved += 6000;
    // A wait of 0 still takes one rest, which moves the clock by 1.
    EXPECT_EQ(moved, c.wait == 0 ? 1 : c.wait) << c.start.hundredths << " + " << c.wait;
  }
}

}  // namespace
