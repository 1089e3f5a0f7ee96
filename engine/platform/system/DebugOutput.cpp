/*
 * Sends debug text to one replaceable sink, or to stderr when none is set.
 */
#include "platform/system/DebugOutput.h"

#include <cstdio>
#include <mutex>

namespace {
std::mutex gSinkMutex;
std::function<void(std::string_view)> gSink;
}  // namespace

void OutputDebugText(std::string_view text) {
  // Held through the sink's call, so a replacement waits until it returns and text from different
  // threads never interleaves.
  std::lock_guard lock(gSinkMutex);
  if (gSink) {
    gSink(text);
    return;
  }
  std::fwrite(text.data(), 1, text.size(), stderr);
}

void SetDebugOutputSink(std::function<void(std::string_view)> sink) {
  std::lock_guard lock(gSinkMutex);
  gSink = std::move(sink);
}
