// The type-ahead key queue the backends share.
#include "platform/backend.h"

// The ring stores no tail; the free slot follows from head and count: head 250 and count 10 in 256
// slots give slot 4.
bool PushKey(KeyQueue &queue, uint8_t key) {
  if (queue.count == queue.capacity) return false;
  queue.keys[(queue.head + queue.count) % queue.capacity] = key;
  queue.count++;
  return true;
}

uint8_t PopKey(KeyQueue &queue) {
  const uint8_t key = queue.keys[queue.head];
  queue.head = (queue.head + 1) % queue.capacity;
  queue.count--;
  return key;
}

void ClearKeys(KeyQueue &queue) { queue.head = queue.count = 0; }
