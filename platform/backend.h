// Included by platform/ only (and by the key table's test): what the backends share with
// the common drawing code and with each other.
#pragma once
#include <cstdint>

#include "platform/platform.h"

// ---------------------------------------------------------------- drawing state
extern int BackgroundColour;   // the colour that index 0 shows on screen (SetBkColor)
extern bool FramebufferDirty;  // a pixel changed since the backend last showed the screen

// The 8x8 glyphs of ASCII 32..126, row by row from the top, bit 7 the leftmost pixel.
constexpr int FirstGlyph = 32;
constexpr int LastGlyph = 126;
extern const uint8_t Font8x8[LastGlyph - FirstGlyph + 1][8];

// The standard 16-colour palette as 0xRRGGBB.
extern const uint32_t PaletteRgb[16];

// ---------------------------------------------------------------- key queue
// The keys typed ahead of the program, oldest first, in a ring over a backend's own fixed
// array: e.g. `static uint8_t typed[256]; static KeyQueue keys = {typed, 256, 0, 0};`.
// The points of the pointer codes waiting among them are kept in a ring of their own.
constexpr int PointerQueueSize = 64;
struct KeyQueue {
  uint8_t *keys;  // `capacity` slots
  int capacity;
  int head;   // slot of the oldest key
  int count;  // keys waiting
  PointerPoint points[PointerQueueSize] = {};
  int pointHead = 0;   // slot of the oldest point
  int pointCount = 0;  // points waiting, one for each pointer code in `keys`
};
// Adds a key; a full queue drops it, as the BIOS's type-ahead buffer did. False when dropped.
bool PushKey(KeyQueue &queue, uint8_t key);
// Adds a press or release (KeyPointerDown or KeyPointerUp) at the screen point (x, y): the
// bytes 0 and `code`, and the point; dropped whole when there is no room for all of it.
bool PushPointer(KeyQueue &queue, uint8_t code, int x, int y);
// Takes the oldest key; only when queue.count > 0. A pointer code's point goes to pointerPoint.
uint8_t PopKey(KeyQueue &queue);
void ClearKeys(KeyQueue &queue);

// ---------------------------------------------------------------- real clock
TimeOfDay ReadLocalTime();     // the system's local time of day
uint64_t ClockSeedMaterial();  // nanoseconds of the wall clock mixed with the process id

// ---------------------------------------------------------------- keyboard
// The DOS bytes of one key press, from an SDL key code and modifier state: an
// extended key gives {0, scan code}, a control key its one byte. Printable
// characters give nothing here (they arrive as text, with shift and layout applied).
// Returns the number of bytes stored in `out` (0, 1 or 2).
int TranslateSdlKey(int32_t sdlKeycode, uint16_t sdlModifiers, uint8_t out[2]);
// The same for the browser, from a key event's name (KeyboardEvent.key) and its shift
// state; here a printable character gives its byte, since the name already is the text.
int TranslateBrowserKey(const char *key, bool shift, uint8_t out[2]);

// ---------------------------------------------------------------- termination signals
// SIGTERM, SIGINT and SIGHUP only note a request (the handler is async-signal-safe);
// the window's servicing takes it and ends the program as a close of the window does.
void CatchEndSignals();
bool TakeEndRequest();  // a request arrived since the last call
