// Included by tests/ only: reading the headless framebuffer.
#pragma once
#include "platform/platform.h"

// How many pixels of the rectangle have `colour`.
inline int CountPixels(int left, int top, int width, int height, int colour) {
  int count = 0;
  for (int y = top; y < top + height; y++)
    for (int x = left; x < left + width; x++) count += GetPixel(x, y) == colour;
  return count;
}
