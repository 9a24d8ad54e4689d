// The type-ahead key queue the backends share, with the points of the presses and
// releases among its keys.
#include "platform/backend.h"

PointerPoint pointerPoint;

static int16_t ToInt16(int value) { return int16_t(value < -32768 ? -32768 : value > 32767 ? 32767 : value); }

// The ring stores no tail; the free slot follows from head and count: head 250 and count 10 in 256
// slots give slot 4.
bool PushKey(KeyQueue &queue, uint8_t key) {
  if (queue.count == queue.capacity) return false;
  queue.keys[(queue.head + queue.count) % queue.capacity] = key;
  queue.count++;
  return true;
}

bool PushPointer(KeyQueue &queue, uint8_t code, int x, int y) {
  if (!IsPointerKey(code) || queue.capacity - queue.count < 2 || queue.pointCount == PointerQueueSize) return false;
  queue.points[(queue.pointHead + queue.pointCount) % PointerQueueSize] = PointerPoint{ToInt16(x), ToInt16(y)};
  queue.pointCount++;
  PushKey(queue, KeyExtended);
  PushKey(queue, code);
  return true;
}

// No key gives a pointer code, so each one in the queue has its point waiting.
uint8_t PopKey(KeyQueue &queue) {
  const uint8_t key = queue.keys[queue.head];
  queue.head = (queue.head + 1) % queue.capacity;
  queue.count--;
  if (IsPointerKey(key) && queue.pointCount > 0) {
    pointerPoint = queue.points[queue.pointHead];
    queue.pointHead = (queue.pointHead + 1) % PointerQueueSize;
    queue.pointCount--;
  }
  return key;
}

void ClearKeys(KeyQueue &queue) { queue.head = queue.count = queue.pointHead = queue.pointCount = 0; }
