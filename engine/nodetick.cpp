// Node counting and the search's time check. There is no timer and no thread: every move
// generation ends here, and the clock is read and the caller asked whether to stop only
// every 200 generations, so that counting costs almost nothing per node.
#include "engine/engine.h"

int32_t NodeUnits;
int32_t NodeHundreds;
bool StopSearch;
TimeOfDay NowTime;
TimeOfDay timeCheckReference;
int32_t SearchElapsed;
int32_t SearchBudget;
SearchHooks searchHooks;

int32_t HundredthsWithinMinute(const TimeOfDay &from, TimeOfDay to) {
  if (to.second < from.second) to.second += 60;  // the minute has turned
  return 100 * int32_t(to.second) + to.hundredths - 100 * int32_t(from.second) - int32_t(from.hundredths);
}

// Hours and minutes are not used: less than a minute is assumed between two checks.
static void CheckTime() {
  NowTime = GetTime();
  SearchElapsed += HundredthsWithinMinute(timeCheckReference, NowTime);
  // A second reading becomes the reference, so the time between the two is never counted.
  timeCheckReference = GetTime();
  if (SearchElapsed >= SearchBudget && IterationDepth > 1) StopSearch = true;
}

void NodeTick() {
  if (++NodeUnits <= 99) return;
  NodeUnits = 0;
  NodeHundreds++;
  if (searchHooks.nodesCounted) searchHooks.nodesCounted(NodeHundreds);
  if (NodeHundreds % 2 != 0) return;
  CheckTime();
  if (searchHooks.shouldStop && searchHooks.shouldStop()) StopSearch = true;
  if (searchHooks.timeChecked) searchHooks.timeChecked(timeCheckReference);
}

NodeCounting KeepNodeCounting() {
  return {NodeUnits,          NodeHundreds, SearchElapsed, SearchBudget,
          timeCheckReference, NowTime,      StopSearch,    IterationDepth};
}

void PutNodeCountingBack(const NodeCounting &kept) {
  NodeUnits = kept.units;
  NodeHundreds = kept.hundreds;
  SearchElapsed = kept.elapsed;
  SearchBudget = kept.budget;
  timeCheckReference = kept.reference;
  NowTime = kept.now;
  StopSearch = kept.stop;
  IterationDepth = kept.iterationDepth;
}
