// Test entry: headless settings for SDL, OpenAL and EGL, and death tests in fresh processes
// (each child re-runs the binary, so process-wide state such as the name registry starts empty).

#include <gtest/gtest.h>

#include <cstdlib>

#include "LibraryPinning.h"

// Read by ThreadSanitizer at start-up (unused in other builds). OpenAL Soft hands sources and
// buffers to its mixer thread through atomics in a library built without the sanitizer, so the
// hand-over would look like a race. The GL driver (a "*_dri.so" module) does the same between
// the GL thread and its own rendering threads: races with a driver frame in them are its own.
extern "C" const char* __tsan_default_suppressions() { return "called_from_lib:libopenal.so\nrace:_dri.so\n"; }

// Read by LeakSanitizer at start-up. Its scan of dynamic TLS blocks misreads the block ranges of
// some GL driver modules on current C libraries and crashes the leak check at exit; the engine
// keeps no allocation reachable only from thread-local storage, so the scan is left out.
extern "C" const char* __lsan_default_options() { return "use_tls=0"; }

int main(int argc, char** argv) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("ALSOFT_DRIVERS", "null", 0);
  setenv("EGL_PLATFORM", "surfaceless", 0);
  setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
  testing::InitGoogleTest(&argc, argv);
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  return RUN_ALL_TESTS();
}
