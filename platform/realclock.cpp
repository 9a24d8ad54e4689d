// The system clock, for the backends that run on real time.
#include <unistd.h>
#include <ctime>

#include "platform/backend.h"

TimeOfDay ReadLocalTime() {
  timespec now;
  clock_gettime(CLOCK_REALTIME, &now);
  time_t seconds = now.tv_sec;
  tm local;
  localtime_r(&seconds, &local);
  TimeOfDay t;
  t.hour = static_cast<uint16_t>(local.tm_hour);
  t.minute = static_cast<uint16_t>(local.tm_min);
  t.second = static_cast<uint16_t>(local.tm_sec > 59 ? 59 : local.tm_sec);  // a leap second stays in range
  t.hundredths = static_cast<uint16_t>(now.tv_nsec / 10000000);
  return t;
}

uint64_t ClockSeedMaterial() {
  timespec now;
  clock_gettime(CLOCK_REALTIME, &now);
  return static_cast<uint64_t>(now.tv_sec) * 1000000000ull + static_cast<uint64_t>(now.tv_nsec) +
         (static_cast<uint64_t>(getpid()) << 40);
}
