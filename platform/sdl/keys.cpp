// SDL key codes to the bytes a DOS keyboard read gives. Only the key codes are used
// here, so the translation can be checked without a window.
#include <SDL_keycode.h>

#include "platform/backend.h"

struct ExtendedKey {
  int32_t keycode;
  uint8_t scanCode;
};

static const ExtendedKey ExtendedKeys[] = {
    {SDLK_F1, 59},   {SDLK_F2, 60},       {SDLK_F3, 61},     {SDLK_F4, 62},     {SDLK_F5, 63},    {SDLK_F6, 64},
    {SDLK_F7, 65},   {SDLK_F8, 66},       {SDLK_F9, 67},     {SDLK_F10, 68},    {SDLK_F11, 133},  {SDLK_F12, 134},
    {SDLK_HOME, 71}, {SDLK_UP, 72},       {SDLK_PAGEUP, 73}, {SDLK_LEFT, 75},   {SDLK_RIGHT, 77}, {SDLK_END, 79},
    {SDLK_DOWN, 80}, {SDLK_PAGEDOWN, 81}, {SDLK_INSERT, 82}, {SDLK_DELETE, 83},
};

// The keypad's second meanings, which it has while Num Lock is off; with Num Lock on
// its digits arrive as text.
static const ExtendedKey KeypadKeys[] = {
    {SDLK_KP_7, 71}, {SDLK_KP_8, 72}, {SDLK_KP_9, 73}, {SDLK_KP_4, 75}, {SDLK_KP_6, 77},
    {SDLK_KP_1, 79}, {SDLK_KP_2, 80}, {SDLK_KP_3, 81}, {SDLK_KP_0, 82}, {SDLK_KP_PERIOD, 83},
};

static int Extended(uint8_t scanCode, uint8_t out[2]) {
  out[0] = 0;
  out[1] = scanCode;
  return 2;
}

static int Plain(uint8_t byte, uint8_t out[2]) {
  out[0] = byte;
  return 1;
}

int TranslateSdlKey(int32_t sdlKeycode, uint16_t sdlModifiers, uint8_t out[2]) {
  switch (sdlKeycode) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return Plain(13, out);
    case SDLK_ESCAPE:
      return Plain(27, out);
    case SDLK_BACKSPACE:
      return Plain(8, out);
    case SDLK_TAB:
      return (sdlModifiers & KMOD_SHIFT) ? Extended(15, out) : Plain(9, out);
    default:
      break;
  }
  for (const ExtendedKey &key : ExtendedKeys)
    if (key.keycode == sdlKeycode) return Extended(key.scanCode, out);
  if (!(sdlModifiers & KMOD_NUM))
    for (const ExtendedKey &key : KeypadKeys)
      if (key.keycode == sdlKeycode) return Extended(key.scanCode, out);
  return 0;
}
