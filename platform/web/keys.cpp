// The browser's key names (KeyboardEvent.key) to the bytes a DOS keyboard read gives. The
// browser has already applied shift, the layout and Num Lock, so a printable character
// arrives as itself and the keypad's second meanings as the named keys.
#include <cstring>

#include "platform/backend.h"

struct NamedKey {
  const char *name;
  uint8_t code;  // the scan code of an extended key, the byte of a control key
};

static const NamedKey ExtendedKeys[] = {
    {"F1", 59},        {"F2", 60},       {"F3", 61},     {"F4", 62},        {"F5", 63},         {"F6", 64},
    {"F7", 65},        {"F8", 66},       {"F9", 67},     {"F10", 68},       {"F11", 133},       {"F12", 134},
    {"Home", 71},      {"ArrowUp", 72},  {"PageUp", 73}, {"ArrowLeft", 75}, {"ArrowRight", 77}, {"End", 79},
    {"ArrowDown", 80}, {"PageDown", 81}, {"Insert", 82}, {"Delete", 83},
};

static const NamedKey ControlKeys[] = {{"Enter", 13}, {"Escape", 27}, {"Backspace", 8}};

int TranslateBrowserKey(const char *key, bool shift, uint8_t out[2]) {
  if (key[0] >= 32 && key[0] <= 126 && key[1] == '\0') {
    out[0] = static_cast<uint8_t>(key[0]);
    return 1;
  }
  if (std::strcmp(key, "Tab") == 0) {
    if (!shift) {
      out[0] = 9;
      return 1;
    }
    out[0] = 0;
    out[1] = 15;
    return 2;
  }
  for (const NamedKey &k : ControlKeys)
    if (std::strcmp(key, k.name) == 0) {
      out[0] = k.code;
      return 1;
    }
  for (const NamedKey &k : ExtendedKeys)
    if (std::strcmp(key, k.name) == 0) {
      out[0] = 0;
      out[1] = k.code;
      return 2;
    }
  return 0;
}
