// The two countdown clocks, one for the human and one for the computer, in hundredths
// of a second.
#include "play/play.h"

int32_t playerStart, computerStart, bonusPerMove;
int32_t playerRemaining, computerRemaining;
char playerClockText[ClockTextSize], computerClockText[ClockTextSize];
