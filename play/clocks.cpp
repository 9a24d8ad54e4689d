// The two countdown clocks, one for the human and one for the computer, in hundredths
// of a second. They are settled only at the computer's turn: the human's thinking time
// when the turn begins, the computer's search when its move is made.
#include <cstdio>

#include "play/play.h"

int32_t playerStart, computerStart, bonusPerMove;
int32_t playerRemaining, computerRemaining;
char playerClockText[ClockTextSize], computerClockText[ClockTextSize];
TimeOfDay turnStart;

// The clocks count in signed 32 bits; a sum beyond that range stays at its end instead of
// wrapping, so a huge bonus cannot turn into a lost game.
static int32_t ClampedSum(int64_t value) {
  if (value > INT32_MAX) return INT32_MAX;
  if (value < INT32_MIN) return INT32_MIN;
  return int32_t(value);
}

void FormatClock(int32_t hundredths, char *out, int outSize) {
  int64_t size = hundredths < 0 ? -int64_t(hundredths) : hundredths;
  snprintf(out, size_t(outSize), "%s%lld.%02lld", hundredths < 0 ? "-" : "", (long long)(size / 100),
           (long long)(size % 100));
}

void ShowClock(char *field, const TextSpot &spot, int32_t hundredths) {
  char text[ClockTextSize];
  FormatClock(hundredths, text, sizeof text);
  ShowClockText(field, spot, text);  // the old text is erased first
}

void ResetClocks() {
  computerRemaining = computerStart;
  playerRemaining = playerStart;
  SearchElapsed = 0;
  ShowClock(computerClockText, ComputerClockSpot, computerRemaining);
  ShowClock(playerClockText, PlayerClockSpot, playerRemaining);
  DrawClockLabels();
}

// The human's thinking time runs from the end of the computer's last turn (or the last time
// check that has moved turnStart since) to now. Whole seconds come from the hours, minutes
// and seconds, taken as an unsigned 16-bit count; a day that turned in between adds 24
// hours. The hundredths then correct the whole seconds, so 12:00:00.50 to 12:00:01.25
// costs 75 hundredths. The first move of a game is not charged: no computer turn has
// ended before it.
void ChargePlayer() {
  const TimeOfDay now = GetTime();
  int32_t hour = now.hour;
  if (turnStart.hour > now.hour) hour += 24;
  const uint16_t seconds =
      uint16_t((hour - turnStart.hour) * 3600 + (now.minute - turnStart.minute) * 60 + now.second - turnStart.second);
  const int32_t thought = int32_t(seconds) * 100 + now.hundredths - turnStart.hundredths;
  int64_t remaining = int64_t(playerRemaining) + bonusPerMove;
  if (plyCount > 1) remaining -= thought;
  playerRemaining = ClampedSum(remaining);
  ShowClock(playerClockText, PlayerClockSpot, playerRemaining);
}

// The search reports at least one hundredth, and every move costs one more; a book move
// costs what the time checks since the new game have counted, plus that one.
void ChargeComputer() {
  computerRemaining = ClampedSum(int64_t(computerRemaining) - SearchElapsed - 1);
  if (AClockHasRunOut()) gameOver = true;
  ShowClock(computerClockText, ComputerClockSpot, computerRemaining);
  // The human's turn starts now, and the time checks between searches measure from here.
  turnStart = GetTime();
  timeCheckReference = turnStart;
}

bool AClockHasRunOut() { return computerRemaining < 0 || playerRemaining < 0; }

int32_t ComputerBudget() { return computerRemaining / 30; }

// The wait is measured on the monotonic clock, not on the time of day's hundredths: a rest
// that takes longer than asked (a hidden browser tab holds its timers back to a second)
// then only makes the wait end late by that much, instead of missing the hundredth it
// waits for round after round. Between two readings the program rests, which keeps the
// window alive and costs no processor time.
void WaitHundredths(uint16_t hundredths) {
  const int64_t start = MonotonicMs();
  do {
    IdleBriefly();
  } while (MonotonicMs() - start < int64_t(hundredths) * 10);
}
