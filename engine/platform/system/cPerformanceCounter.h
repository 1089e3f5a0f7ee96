#pragma once
// The high-resolution clock behind the application's time: a monotonic count and its frequency
// (nanoseconds). Virtual so that the main loop can be driven by a scripted clock in tests.

#include <cstdint>

class cPerformanceCounter {
 public:
  virtual ~cPerformanceCounter() = default;
  // Yields the rest of the time slice first, so a reading is not taken late in a slice.
  virtual int64_t Count() const;
  virtual int64_t Frequency() const { return 1'000'000'000; }
};
