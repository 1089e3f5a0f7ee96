/*
 * Formats platform messages and hands them to an installed sink, or without one to the debug
 * output in the log's layout. A separate path with no locks writes warnings from signal handlers
 * to stderr and to the log's file descriptor, which the log publishes through an atomic.
 */
#include "platform/system/PlatformLog.h"

#include <unistd.h>

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <mutex>

#include "platform/system/DebugOutput.h"

namespace {

// The engine log's message buffer: a longer message is cut where the log would cut it.
constexpr size_t kMessageBufferSize = 1000;

std::mutex gSinkMutex;
tPlatformLogSink gSink;
std::atomic<int> gLogFileDescriptor{-1};

// Writes the pieces one after the other; a write cut short by a signal goes on where it stopped.
void WriteAll(int descriptor, const char* text) {
  // Moves past partial writes; a failure or a zero-byte write gives up, so the loop always ends.
  size_t left = strlen(text);
  while (left > 0) {
    const ssize_t written = write(descriptor, text, left);
    if (written <= 0) return;
    text += written;
    left -= static_cast<size_t>(written);
  }
}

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
  // A longer message is cut to 999 characters plus the terminator.
  std::vsnprintf(message, sizeof(message), format, arguments);
  va_end(arguments);
  tPlatformLogSink sink;
  {
    std::lock_guard lock(gSinkMutex);
    // The sink is copied under the lock and called outside it, so a sink that logs again, or one
    // replaced meanwhile, cannot deadlock.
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

void SetPlatformLogFileDescriptor(int descriptor) { gLogFileDescriptor.store(descriptor); }

void PlatformWarningFromSignal(const char* message) {
  WriteAll(STDERR_FILENO, "Warning: ");
  WriteAll(STDERR_FILENO, message);
  WriteAll(STDERR_FILENO, "\n");
  const int file = gLogFileDescriptor.load();
  if (file < 0) return;
  WriteAll(file, "Warning: ");
  WriteAll(file, message);
  WriteAll(file, "!\n");
}
