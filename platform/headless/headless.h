// Included by tests/ and tools/ that link the headless backend.
// Controls of the headless backend, for tests: a scripted key queue, a fake clock that
// tests advance, and a log of the tones played. Nothing here exists in the game.
#pragma once
#include <cstdint>

#include "platform/platform.h"

void HeadlessReset();  // empty key queue, clock at 12:00:00.00, tone, message box and announcement logs cleared
void HeadlessPushKeys(const uint8_t *keys, int count);
void HeadlessPushText(const char *text);  // each character as a key byte
int HeadlessPendingKeys();
void HeadlessSetTime(TimeOfDay t);
// Moves the fake clock on; a step forward moves the monotonic clock (MonotonicMs) too,
// which HeadlessSetTime leaves as it is, as a changed time of day does.
void HeadlessAdvanceHundredths(int32_t hundredths);
void HeadlessSetAutoAdvance(int32_t hundredthsPerRead);  // each GetTime moves the clock this much (0: frozen)
// A press (KeyPointerDown) or release (KeyPointerUp) of the mouse at the screen point (x, y).
void HeadlessPushPointer(uint8_t code, int x, int y);
int HeadlessToneCount();
int HeadlessToneHertz(int index);      // frequency of tone `index` (0 = first), 0 for NoSound
int HeadlessMessageBoxCount();         // message boxes shown since the reset
const char *HeadlessMessageBoxText();  // the text of the last one, "" before any
// What the game announced since the reset, oldest first (the last HeadlessAnnouncementsKept).
constexpr int HeadlessAnnouncementsKept = 64;
int HeadlessAnnouncementCount();
const char *HeadlessAnnouncement(int index);  // "" outside the ones kept
bool HeadlessPromotionKeysOffered();          // the last OfferPromotionKeys offered them
// Hooks for tests that make up keys as the program asks for them, and look at the game
// between keys: `beforeRead` runs at every ReadKey that waits for a key (not at the one
// that takes a key a KeyPressed has just seen, as the search's poll does), `beforePoll`
// at every KeyPressed. Either may push keys; null removes a hook (HeadlessReset too).
void HeadlessSetKeyHooks(void (*beforeRead)(), void (*beforePoll)());
// ReadKey on an empty queue calls the close handler (a test script that ran out of keys
// ends the program as closing the window would); without a handler it returns 27 (Esc).
