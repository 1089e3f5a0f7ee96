#include "platform/system/PlatformLog.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>

#include "platform/system/DebugOutput.h"

namespace {

// The engine log's message buffer: a longer message is cut where the log would cut it.
constexpr size_t kMessageBufferSize = 1000;

std::mutex gSinkMutex;
tPlatformLogSink gSink;

std::string DebuggerText(int level, const char* file, int line, const std::string& message) {
  switch (level) {
    case kPlatformInfo:
      return message + "\n";
    case kPlatformWarning:
      return "Warning: " + message + "\n";
    default:
      return std::string(file ? file : "") + "(" + std::to_string(line) + "): Error: " + message + "\n";
  }
}

}  // namespace

void PlatformLog(int level, const char* file, int line, const char* format, ...) {
  char message[kMessageBufferSize];
  va_list arguments;
  va_start(arguments, format);
  std::vsnprintf(message, sizeof(message), format, arguments);
  va_end(arguments);
  tPlatformLogSink sink;
  {
    std::lock_guard lock(gSinkMutex);
    sink = gSink;
  }
  if (sink) {
    sink(level, file, line, message);
  } else {
    OutputDebugText(DebuggerText(level, file, line, message));
  }
}

void SetPlatformLogSink(tPlatformLogSink sink) {
  std::lock_guard lock(gSinkMutex);
  gSink = std::move(sink);
}
