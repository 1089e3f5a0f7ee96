#pragma once
// A performance counter that reads a time the test moves on, in nanoseconds, so an application
// built over it has a clock that never runs by itself.

#include <cmath>
#include <cstdint>

#include "platform/system/cPerformanceCounter.h"

class cVirtualClock : public cPerformanceCounter {
 public:
  static constexpr int64_t kFrequency = 1'000'000'000;

  int64_t Count() const override { return int64_t(std::llround(mSeconds * double(kFrequency))); }
  int64_t Frequency() const override { return kFrequency; }

  // Time never runs backwards: a negative step changes nothing.
  void Advance(double seconds) {
    if (seconds > 0) mSeconds += seconds;
  }
  double Seconds() const { return mSeconds; }

 private:
  double mSeconds = 0;
};
