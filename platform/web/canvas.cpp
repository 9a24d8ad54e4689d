// The browser's backend: the framebuffer shown on the page's canvas, the keys of the page
// as DOS key bytes, a square-wave tone through WebAudio, and the real time of day. The
// program runs on the page's one thread; whenever it waits for a key, and every few
// milliseconds while it polls (the search), it yields to the browser (ASYNCIFY, or JSPI
// where the browser has it) so that key events are taken and the canvas is shown.
#include <emscripten.h>

#include "platform/backend.h"
#include "platform/platform.h"

constexpr int TypeAheadSize = 256;
constexpr double YieldIntervalMs = 40;  // while polling, the browser gets a turn this often
constexpr int WaitSliceMs = 500;        // ReadKey wakes this often even with no key
constexpr int IdleSliceMs = 4;          // one rest of a wait on the clock

static uint32_t screenPixels[ScreenHeight * ScreenWidth];  // RGBA bytes, as ImageData holds them
static bool canvasShown = false;
static uint8_t typedKeys[TypeAheadSize];
static KeyQueue keyQueue = {typedKeys, TypeAheadSize, 0, 0};
static double lastYieldMs = 0;
// The program is paused in a wait, and the page has called into it (the PGN download): that
// call must not pause as well.
static bool paused = false;
static void (*closeHandler)() = nullptr;
static bool closeInProgress = false;

// The page's glue (platform/web/page.js) does the browser's part of each of these.
EM_JS(void, ShowPixelsOnCanvas, (const uint32_t *pixels), { Module.showPixels(pixels); });
// A tone of `hertz` (0: silence) that stops by itself after `longestMs` at the latest.
EM_JS(void, PlayTone, (int hertz, int longestMs), { Module.playTone(hertz, longestMs); });
EM_JS(void, SaveRecord, (), { Module.saveRecord(); });
EM_JS(void, StoreRecordAnew, (), { Module.recordCut(); });
EM_JS(void, CloseCanvas, (), { Module.closeCanvas(); });
EM_JS(void, SayInLiveRegion, (const char *text), { Module.announce(UTF8ToString(text)); });
EM_JS(void, ShowPromotionButtons, (int shown), { Module.showPromotionButtons(shown > 0); });
#if defined(VGACHESS_JSPI)
// The build for browsers that suspend a program on a promise (JSPI): each wait returns a
// promise, the page makes these imports suspending, and the program goes on once it is kept.
#define VGA_WAIT(name, arguments, body) EM_JS(void, name, arguments, { return body; })
#else
#define VGA_WAIT(name, arguments, body) EM_ASYNC_JS(void, name, arguments, { await body; })
#endif
// Sleeps until a key event arrives or `ms` have passed, whichever comes first.
VGA_WAIT(WaitForKeyEvent, (int ms), Module.waitForKey(ms));
// Gives the browser one turn (its events, a frame) and comes back at once: a timer would
// be held back to at least 4 ms each time.
VGA_WAIT(YieldToBrowser, (), Module.yieldToBrowser());
// Sleeps for `ms`.
VGA_WAIT(SleepFor, (int ms), Module.sleepFor(ms));
// The local time of day in milliseconds, and the page's own clock (for the turns given to
// the browser) in *pageMs: the search reads the time thousands of times a second, and one
// call into the browser costs more than the reading. The C library's clock and local time
// would take three calls, and the local time builds dates for its summer-time rule.
EM_JS(double, ReadLocalMsAndPageClock, (double *pageMs), {
  const now = new Date();
  HEAPF64[pageMs >> 3] = performance.now();
  return ((now.getHours() * 60 + now.getMinutes()) * 60 + now.getSeconds()) * 1000 + now.getMilliseconds();
});

// ---------------------------------------------------------------- showing the screen
static void PresentFrame() {
  uint32_t palette[16];
  for (int i = 0; i < 16; i++) {
    uint32_t rgb = PaletteRgb[i == 0 ? BackgroundColour & 15 : i];
    palette[i] = 0xFF000000u | (rgb & 0xFF) << 16 | (rgb & 0xFF00) | (rgb >> 16 & 0xFF);
  }
  const uint8_t *source = &Framebuffer[0][0];
  for (int i = 0; i < ScreenWidth * ScreenHeight; i++) screenPixels[i] = palette[source[i] & 15];
  ShowPixelsOnCanvas(screenPixels);
  FramebufferDirty = false;
}

static void PresentIfChanged() {
  if (canvasShown && FramebufferDirty) PresentFrame();
}

// The program sleeps in `wait`; the page may call into it meanwhile. What the record got
// since the last pause is stored first, so a move is kept as soon as it is made.
static void Pause(void (*wait)(int ms), int ms) {
  SaveRecord();
  paused = true;
  wait(ms);
  paused = false;
  lastYieldMs = emscripten_get_now();
}

static void YieldOnce(int) { YieldToBrowser(); }
static void Sleep(int ms) { SleepFor(ms); }

// The search polls constantly; the browser is given a turn only every few milliseconds,
// and never while the caller holds the turns.
static bool MayYield() { return !paused && !YieldsHeld && canvasShown; }

// `nowMs` is the page's clock.
static void YieldIfDue(double nowMs) {
  if (nowMs - lastYieldMs < YieldIntervalMs) return;
  PresentIfChanged();
  Pause(YieldOnce, 0);
}

// ---------------------------------------------------------------- calls from the page
// A key event of the page; returns the number of key bytes it gave, so that the page
// keeps the browser's own action (help, find, reload) from the keys the game takes.
extern "C" int WebKeyDown(const char *key, int shift) {
  uint8_t bytes[2];
  int count = TranslateBrowserKey(key, shift != 0, bytes);
  for (int i = 0; i < count; i++) PushKey(keyQueue, bytes[i]);
  return count;
}

// A press (`pressed` non-zero) or release of the mouse or a finger at the point (x, y) of
// the screen, which the page has already scaled from the canvas's size to 640x480.
extern "C" void WebPointer(int x, int y, int pressed) {
  PushPointer(keyQueue, pressed ? KeyPointerDown : KeyPointerUp, x, y);
}

// The page is being left: the game ends as when its window is closed.
extern "C" void WebClose() {
  if (closeInProgress || !canvasShown) return;
  closeInProgress = true;
  if (closeHandler) closeHandler();
  closeInProgress = false;
}

// ---------------------------------------------------------------- platform operations
int RegisterBGIdriver() { return GrOk; }

void InitGraph() {
  canvasShown = true;
  ClearFramebuffer();
  PresentFrame();
}

int GraphResult() { return GrOk; }
const char *GraphErrorMsg(int code) { return code == GrOk ? "No error" : "graphics error"; }

void CloseGraph() {
  if (!canvasShown) return;
  canvasShown = false;
  PlayTone(0, 0);
  CloseCanvas();
}

uint8_t ReadKey() {
  while (keyQueue.count == 0) {
    if (!canvasShown) return 27;  // no canvas, no keyboard: read as Esc
    PresentIfChanged();
    Pause(WaitForKeyEvent, WaitSliceMs);
  }
  return PopKey(keyQueue);
}

// No turn is given to the browser here: the search polls the keyboard through its hooks,
// calls through pointers that the build which suspends itself (ASYNCIFY) is not built to
// suspend across, and a suspension there ended the program when it came back. The time
// check reads the clock (GetTime, which gives the turns) just before every such poll.
bool KeyPressed() { return keyQueue.count > 0; }

TimeOfDay GetTime() {
  double pageMs;
  const uint32_t ms = uint32_t(ReadLocalMsAndPageClock(&pageMs));
  if (MayYield()) YieldIfDue(pageMs);
  return TimeOfDay{uint16_t(ms / 3600000), uint16_t(ms / 60000 % 60), uint16_t(ms / 1000 % 60),
                   uint16_t(ms / 10 % 100)};
}

void IdleBriefly() {
  if (paused || !canvasShown) return;
  PresentIfChanged();
  Pause(Sleep, IdleSliceMs);
}

void Announce(const char *text) { SayInLiveRegion(text); }
void OfferPromotionKeys(bool offered) { ShowPromotionButtons(offered ? 1 : 0); }
void RecordFileCut() { StoreRecordAnew(); }
void SetWindowIconPixels(const uint8_t *) {}  // the page's icons are files of the site

int64_t MonotonicMs() { return int64_t(emscripten_get_now()); }

// The browser's own audio clock ends the tone after a beep's length: the wait that follows
// it may end late, as a hidden tab's timers are held back.
void Sound(int hertz) { PlayTone(hertz > 0 && hertz < 20000 ? hertz : 0, BeepHundredths * 10); }
void NoSound() { PlayTone(0, 0); }

void SetCloseHandler(void (*handler)()) { closeHandler = handler; }

// The page shows the program's console lines itself, with the questions' form.
void ShowMessageBox(const char *) {}
