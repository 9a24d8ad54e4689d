// The test backend: the common framebuffer, keys from a script, a clock that only
// moves when the test says so, and logs of the tones and message boxes instead of sound
// and dialogs.
#include "platform/headless/headless.h"

#include <cstdio>

#include "platform/backend.h"

// Runs the program with no window or real time, so a test decides what it reads and can inspect
// what it put out. Pushed bytes wait in one queue that KeyPressed looks at and ReadKey empties,
// with hooks that can add keys just before either looks. Time moves only through
// HeadlessAdvanceHundredths, called by the test, by IdleBriefly and, when set, by GetTime. All
// state is file-wide, so one test's leftovers reach the next unless HeadlessReset runs between
// them.
constexpr int ScriptedKeysSize = 4096;
constexpr int ToneLogSize = 4096;
constexpr int32_t HundredthsPerDay = 24 * 60 * 60 * 100;
constexpr int32_t Noon = 12 * 60 * 60 * 100;

static uint8_t scriptedKeys[ScriptedKeysSize];
static KeyQueue keyQueue = {scriptedKeys, ScriptedKeysSize, 0, 0};
static int32_t clockHundredths = Noon;   // since midnight
static int64_t monotonicHundredths = 0;  // moved on with the time of day, but never set
static int32_t autoAdvance = 0;
static int toneHertz[ToneLogSize];
static int toneCount = 0;
static void (*closeHandler)() = nullptr;
static void (*beforeReadHook)() = nullptr;
static void (*beforePollHook)() = nullptr;
static bool polledKeyWaiting = false;  // the last KeyPressed saw a key that ReadKey now takes
static int graphResult = GrOk;
static char announcements[HeadlessAnnouncementsKept][160];
static int announcementCount = 0;
static bool promotionKeysOffered = false;
static int messageBoxCount = 0;
static char messageBoxText[1024];

// Zero counts put old tones and announcements out of reach, but the message text is read without a
// count check and so must be blanked. The close handler stays installed.
void HeadlessReset() {
  ClearKeys(keyQueue);
  clockHundredths = Noon;
  monotonicHundredths = 0;
  autoAdvance = 0;
  messageBoxCount = 0;
  messageBoxText[0] = '\0';
  toneCount = 0;
  beforeReadHook = beforePollHook = nullptr;
  polledKeyWaiting = false;
  announcementCount = 0;
  promotionKeysOffered = false;
}

void HeadlessSetKeyHooks(void (*beforeRead)(), void (*beforePoll)()) {
  beforeReadHook = beforeRead;
  beforePollHook = beforePoll;
}

void HeadlessPushKeys(const uint8_t *keys, int count) {
  for (int i = 0; i < count; i++) PushKey(keyQueue, keys[i]);
}

// The text ends at its first zero byte, so extended keys, which begin with 0, have to go through
// HeadlessPushKeys.
void HeadlessPushText(const char *text) {
  for (const char *c = text; *c; c++) {
    uint8_t key = static_cast<uint8_t>(*c);
    HeadlessPushKeys(&key, 1);
  }
}

void HeadlessPushPointer(uint8_t code, int x, int y) { PushPointer(keyQueue, code, x, y); }

int HeadlessPendingKeys() { return keyQueue.count; }

void HeadlessSetTime(TimeOfDay t) {
  clockHundredths = ((t.hour * 60 + t.minute) * 60 + t.second) * 100 + t.hundredths;
  clockHundredths %= HundredthsPerDay;
}

void HeadlessAdvanceHundredths(int32_t hundredths) {
  if (hundredths > 0) monotonicHundredths += hundredths;
  // Widened so the sum cannot overflow. The remainder keeps the sign: one step back from midnight
  // gives -1, which becomes 8639999, or 23:59:59.99.
  int64_t moved = (static_cast<int64_t>(clockHundredths) + hundredths) % HundredthsPerDay;
  if (moved < 0) moved += HundredthsPerDay;
  clockHundredths = static_cast<int32_t>(moved);
}

void HeadlessSetAutoAdvance(int32_t hundredthsPerRead) { autoAdvance = hundredthsPerRead; }

int HeadlessToneCount() { return toneCount; }

// 0 also stands for NoSound, so only HeadlessToneCount tells a silence from an index out of range.
int HeadlessToneHertz(int index) {
  if (index < 0 || index >= toneCount) return 0;
  return toneHertz[index];
}

int HeadlessMessageBoxCount() { return messageBoxCount; }
const char *HeadlessMessageBoxText() { return messageBoxText; }

// ---------------------------------------------------------------- platform operations
int RegisterBGIdriver() { return graphResult = GrOk; }
void InitGraph() { graphResult = GrOk; }
int GraphResult() { return graphResult; }
const char *GraphErrorMsg(int code) { return code == GrOk ? "No error" : "Graphics error"; }
void CloseGraph() {}

uint8_t ReadKey() {
  if (!polledKeyWaiting && beforeReadHook) beforeReadHook();
  // The flag covers one read: the scan code of an extended key is a read of its own and runs the
  // hook again.
  polledKeyWaiting = false;
  if (keyQueue.count == 0) {
    if (closeHandler) closeHandler();
    // The handler may return, with or without having pushed a key; PopKey must not run on an empty
    // queue.
    if (keyQueue.count == 0) return 27;
  }
  return PopKey(keyQueue);
}

bool KeyPressed() {
  // Runs before the count is taken, so a key it pushes is seen by this same poll.
  if (beforePollHook) beforePollHook();
  polledKeyWaiting = keyQueue.count > 0;
  return polledKeyWaiting;
}

static void LogTone(int hertz) {
  if (toneCount < ToneLogSize) toneHertz[toneCount++] = hertz;
}

void Sound(int hertz) { LogTone(hertz); }
void NoSound() { LogTone(0); }

TimeOfDay GetTime() {
  // 4567890 splits into 12:41:18.90. The step comes after the split, so a read returns the time
  // before it.
  int32_t h = clockHundredths;
  TimeOfDay t;
  t.hundredths = static_cast<uint16_t>(h % 100);
  t.second = static_cast<uint16_t>(h / 100 % 60);
  t.minute = static_cast<uint16_t>(h / 6000 % 60);
  t.hour = static_cast<uint16_t>(h / 360000);
  if (autoAdvance != 0) HeadlessAdvanceHundredths(autoAdvance);
  return t;
}

int HeadlessAnnouncementCount() { return announcementCount; }

const char *HeadlessAnnouncement(int index) {
  // The count never wraps, though the slots do: after 70 announcements, 6 to 69 remain and index
  // 69 is in slot 5.
  if (index < 0 || index >= announcementCount || index < announcementCount - HeadlessAnnouncementsKept) return "";
  return announcements[index % HeadlessAnnouncementsKept];
}

bool HeadlessPromotionKeysOffered() { return promotionKeysOffered; }

void Announce(const char *text) {
  snprintf(announcements[announcementCount % HeadlessAnnouncementsKept], sizeof announcements[0], "%s", text);
  announcementCount++;
}

void OfferPromotionKeys(bool offered) { promotionKeysOffered = offered; }
void RecordFileCut() {}

void SetWindowIconPixels(const uint8_t *) {}
int64_t MonotonicMs() { return monotonicHundredths * 10; }

void IdleBriefly() { HeadlessAdvanceHundredths(1); }

void ShowMessageBox(const char *text) {
  messageBoxCount++;
  snprintf(messageBoxText, sizeof messageBoxText, "%s", text);
}

void SetCloseHandler(void (*handler)()) { closeHandler = handler; }
