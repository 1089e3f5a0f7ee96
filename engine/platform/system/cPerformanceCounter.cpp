/*
 * Reads CLOCK_MONOTONIC as a nanosecond count: 2 s and 5 ns give 2000000005.
 */
#include "platform/system/cPerformanceCounter.h"

#include <sched.h>
#include <time.h>

int64_t cPerformanceCounter::Count() const {
  sched_yield();
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}
