// Node counting, the search's time check and the keyboard poll. There is no timer and
// no thread: every move generation ends here, and the clock and the keyboard are read
// only every 200 generations so that counting costs almost nothing per node.
#include <cstdio>

#include "engine/engine.h"

int32_t NodeUnits;
int32_t NodeHundreds;
char NodeText[256];
bool SearchDisplay;
bool StopSearch;
uint8_t LastKey;
TimeOfDay NowTime;
TimeOfDay turnStart;
int32_t SearchElapsed;
int32_t SearchBudget;
void (*NodeTickHook)();

static void RefreshNodeText() {
  EraseTextAt(NodeTextSpot, NodeText);
  snprintf(NodeText, sizeof NodeText, "%d00 nodes", int(NodeHundreds));
  if (SearchDisplay) DrawTextAt(NodeTextSpot, ColourBlue, NodeText);
}

int32_t HundredthsWithinMinute(const TimeOfDay &from, TimeOfDay to) {
  if (to.second < from.second) to.second += 60;  // the minute has turned
  return 100 * int32_t(to.second) + to.hundredths - 100 * int32_t(from.second) - int32_t(from.hundredths);
}

// Hours and minutes are not used: less than a minute is assumed between two checks.
static void CheckTime() {
  NowTime = GetTime();
  SearchElapsed += HundredthsWithinMinute(turnStart, NowTime);
  // A second reading becomes the reference, so the time between the two is never counted.
  turnStart = GetTime();
  if (SearchElapsed >= SearchBudget && IterationDepth > 1) StopSearch = true;
}

static void PollKeyboard() {
  if (!KeyPressed()) return;
  LastKey = ReadKey();
  if (LastKey == KeySpace) StopSearch = true;
}

void NodeTick() {
  if (++NodeUnits <= 99) return;
  NodeUnits = 0;
  NodeHundreds++;
  if (NodeHundreds % 25 == 0) RefreshNodeText();
  if (NodeHundreds % 2 != 0) return;
  CheckTime();
  PollKeyboard();
  if (NodeTickHook) NodeTickHook();
}
