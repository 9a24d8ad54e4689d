// The window's keys as the bytes a DOS keyboard read gives, and the type-ahead queue the
// backends keep them in.
#include <gtest/gtest.h>

#include <SDL_keycode.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/backend.h"

namespace {

struct KeyCase {
  const char *name;
  int32_t keycode;
  uint16_t modifiers;
  int count;
  uint8_t first, second;
};

const KeyCase KeyCases[] = {
    {"F1", SDLK_F1, 0, 2, 0, 59},
    {"F2", SDLK_F2, 0, 2, 0, 60},
    {"F3", SDLK_F3, 0, 2, 0, 61},
    {"F4", SDLK_F4, 0, 2, 0, 62},
    {"F5", SDLK_F5, 0, 2, 0, 63},
    {"F6", SDLK_F6, 0, 2, 0, 64},
    {"F9", SDLK_F9, 0, 2, 0, 67},
    {"F10", SDLK_F10, 0, 2, 0, 68},
    {"up", SDLK_UP, 0, 2, 0, 72},
    {"left", SDLK_LEFT, 0, 2, 0, 75},
    {"right", SDLK_RIGHT, 0, 2, 0, 77},
    {"down", SDLK_DOWN, 0, 2, 0, 80},
    {"shifted down", SDLK_DOWN, KMOD_LSHIFT, 2, 0, 80},
    {"Home", SDLK_HOME, 0, 2, 0, 71},
    {"End", SDLK_END, 0, 2, 0, 79},
    {"PgUp", SDLK_PAGEUP, 0, 2, 0, 73},
    {"PgDn", SDLK_PAGEDOWN, 0, 2, 0, 81},
    {"Ins", SDLK_INSERT, 0, 2, 0, 82},
    {"Del", SDLK_DELETE, 0, 2, 0, 83},
    {"Enter", SDLK_RETURN, 0, 1, 13, 0},
    {"keypad Enter", SDLK_KP_ENTER, KMOD_NUM, 1, 13, 0},
    {"Esc", SDLK_ESCAPE, 0, 1, 27, 0},
    {"Backspace", SDLK_BACKSPACE, 0, 1, 8, 0},
    {"Tab", SDLK_TAB, 0, 1, 9, 0},
    {"keypad 8 without Num Lock", SDLK_KP_8, 0, 2, 0, 72},
    {"keypad 4 without Num Lock", SDLK_KP_4, 0, 2, 0, 75},
    {"keypad 6 without Num Lock", SDLK_KP_6, 0, 2, 0, 77},
    {"keypad 2 without Num Lock", SDLK_KP_2, 0, 2, 0, 80},
    // Printable keys arrive as text, so that shift and the layout apply; their key
    // events must give nothing, or every press would be read twice.
    {"space", SDLK_SPACE, 0, 0, 0, 0},
    {"letter q", SDLK_q, 0, 0, 0, 0},
    {"shifted letter q", SDLK_q, KMOD_LSHIFT, 0, 0, 0},
    {"digit 5", SDLK_5, 0, 0, 0, 0},
    {"keypad 8 with Num Lock", SDLK_KP_8, KMOD_NUM, 0, 0, 0},
    {"left shift alone", SDLK_LSHIFT, KMOD_LSHIFT, 0, 0, 0},
};

// The bytes a translation gave, `count` of them in `out`, against the expected ones.
template <typename Case>
void ExpectBytes(const Case &k, int count, const uint8_t out[2]) {
  ASSERT_EQ(count, k.count);
  if (count >= 1) {
    EXPECT_EQ(out[0], k.first);
  }
  if (count == 2) {
    EXPECT_EQ(out[1], k.second);
  }
}

TEST(KeyTranslation, DosBytesForEachKey) {
  for (const KeyCase &k : KeyCases) {
    SCOPED_TRACE(k.name);
    uint8_t out[2] = {0xAA, 0xAA};
    ExpectBytes(k, TranslateSdlKey(k.keycode, k.modifiers, out), out);
  }
}

// The page's keys, by the names the browser gives them (KeyboardEvent.key).

struct BrowserKeyCase {
  const char *key;
  bool shift;
  int count;
  uint8_t first, second;
};

const BrowserKeyCase BrowserKeyCases[] = {
    {"F1", false, 2, 0, 59},
    {"F2", false, 2, 0, 60},
    {"F3", false, 2, 0, 61},
    {"F4", false, 2, 0, 62},
    {"F5", false, 2, 0, 63},
    {"F10", false, 2, 0, 68},
    {"F12", false, 2, 0, 134},
    {"ArrowUp", false, 2, 0, 72},
    {"ArrowLeft", false, 2, 0, 75},
    {"ArrowRight", false, 2, 0, 77},
    {"ArrowDown", true, 2, 0, 80},
    {"Home", false, 2, 0, 71},
    {"PageDown", false, 2, 0, 81},
    {"Delete", false, 2, 0, 83},
    {"Enter", false, 1, 13, 0},
    {"Escape", false, 1, 27, 0},
    {"Backspace", false, 1, 8, 0},
    {"Tab", false, 1, 9, 0},
    {"Tab", true, 2, 0, 15},
    // Printable characters are their own bytes, with shift already applied by the browser.
    {" ", false, 1, 32, 0},
    {"q", false, 1, 'q', 0},
    {"Q", true, 1, 'Q', 0},
    {";", false, 1, ';', 0},
    {"~", false, 1, '~', 0},
    // Keys with no byte: modifiers alone, dead keys, characters outside ASCII, unknown names.
    {"Shift", true, 0, 0, 0},
    {"Dead", false, 0, 0, 0},
    {"\xc3\xa9", false, 0, 0, 0},
    {"F", false, 1, 'F', 0},
    {"F13", false, 0, 0, 0},
    {"Unidentified", false, 0, 0, 0},
    {"", false, 0, 0, 0},
};

TEST(KeyTranslation, BrowserKeyNamesGiveTheSameBytes) {
  for (const BrowserKeyCase &k : BrowserKeyCases) {
    SCOPED_TRACE(k.key);
    uint8_t out[2] = {0xAA, 0xAA};
    ExpectBytes(k, TranslateBrowserKey(k.key, k.shift, out), out);
  }
}

// Keys come out in the order they went in, across the ring's end; a full queue drops the
// newest keys and keeps the waiting ones.
TEST(KeyQueue, KeepsTheOrderAndDropsKeysWhenFull) {
  uint8_t slots[4];
  KeyQueue queue = {slots, 4, 0, 0};
  std::string taken;
  for (char key : std::string("abc")) PushKey(queue, uint8_t(key));
  taken += char(PopKey(queue));
  taken += char(PopKey(queue));
  for (char key : std::string("defg")) EXPECT_EQ(PushKey(queue, uint8_t(key)), key != 'g') << key;
  while (queue.count > 0) taken += char(PopKey(queue));
  EXPECT_EQ(taken, "abcdef");
  PushKey(queue, 'x');
  ClearKeys(queue);
  EXPECT_EQ(queue.count, 0);
}

// A press or release travels as 0 and its code, with its point beside the queue: the
// point comes out with its code, in order among the keys, also when the code is taken and
// dropped as a poll drops keys; one that does not fit whole is dropped whole.
TEST(KeyQueue, APointerEventKeepsItsPointWithItsCode) {
  uint8_t slots[8];
  KeyQueue queue = {slots, 8, 0, 0};
  EXPECT_TRUE(PushPointer(queue, KeyPointerDown, 345, 215));
  PushKey(queue, 'a');
  EXPECT_TRUE(PushPointer(queue, KeyPointerUp, -7, 40000));
  EXPECT_FALSE(PushPointer(queue, 'x', 1, 1)) << "only the two pointer codes";
  std::vector<std::string> taken;
  while (queue.count > 0) {
    const uint8_t key = PopKey(queue);
    char text[32];
    if (IsPointerKey(key))
      snprintf(text, sizeof text, "%d@%d,%d", key, pointerPoint.x, pointerPoint.y);
    else
      snprintf(text, sizeof text, "%d", key);
    taken.push_back(text);
  }
  EXPECT_EQ(taken, (std::vector<std::string>{"0", "240@345,215", "97", "0", "241@-7,32767"}));
  for (char key : std::string("abcdefg")) PushKey(queue, uint8_t(key));
  EXPECT_FALSE(PushPointer(queue, KeyPointerDown, 1, 1)) << "one slot left, two needed";
  EXPECT_EQ(queue.count, 7);
  EXPECT_EQ(queue.pointCount, 0);
  ClearKeys(queue);
  EXPECT_TRUE(PushPointer(queue, KeyPointerDown, 2, 3));
  ClearKeys(queue);
  EXPECT_EQ(queue.pointCount, 0);
}

// The pointer codes stand for no key: no key of the window's or the page's gives them,
// so without a click the program sees the keys it always saw.
TEST(KeyTranslation, NoKeyGivesAPointerCode) {
  int seen = 0;
  auto check = [&](int count, const uint8_t out[2]) {
    for (int i = 0; i < count; i++) seen += IsPointerKey(out[i]);
  };
  for (int32_t code = 0; code < 0x200; code++)
    for (uint16_t modifiers : {uint16_t(0), uint16_t(KMOD_SHIFT), uint16_t(KMOD_NUM)}) {
      uint8_t out[2];
      check(TranslateSdlKey(code, modifiers, out), out);
      check(TranslateSdlKey(code | SDLK_SCANCODE_MASK, modifiers, out), out);
    }
  for (int c = 1; c < 256; c++) {
    const char name[2] = {char(c), '\0'};
    uint8_t out[2];
    check(TranslateBrowserKey(name, false, out), out);
  }
  for (const BrowserKeyCase &k : BrowserKeyCases) {
    uint8_t out[2];
    check(TranslateBrowserKey(k.key, k.shift, out), out);
  }
  EXPECT_EQ(seen, 0);
}

}  // namespace
