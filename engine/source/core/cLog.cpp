#include "source/core/cLog.h"

#include <cstdio>
#include <cstdlib>

#include "platform/system/DebugOutput.h"

namespace {

std::string LocationPrefix(const char* file, int line) {
  return std::string(file ? file : "") + "(" + std::to_string(line) + "): ";
}

}  // namespace

void cLog::Printf(int level, const char* file, int line, const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  VPrintf(level, file, line, format, arguments);
  va_end(arguments);
}

void cLog::VPrintf(int level, const char* file, int line, const char* format, va_list arguments) {
  if (!mEnabled) return;
  char message[kMessageBufferSize];
  std::vsnprintf(message, sizeof(message), format, arguments);
  Write(level, file, line, message);
}

void cLog::Write(int level, const char* file, int line, const std::string& message) {
  {
    std::lock_guard lock(mWriteLock);
    Append(FileText(level, file, line, message));
    OutputDebugText(DebuggerText(level, file, line, message));
  }
  // The normal exit runs the exit-time destructors, the log's end banner among them.
  if (level >= kAbort) std::exit(0);
}

std::string cLog::FileText(int level, const char* file, int line, const std::string& message) {
  switch (level) {
    case kInfo: return message + "\n";
    case kWarning: return "Warning: " + message + "!\n";
    case kError: return LocationPrefix(file, line) + "Error: " + message + "!\n";
    default: return LocationPrefix(file, line) + "PROGRAM ABORTING! " + message + "\n";
  }
}

std::string cLog::DebuggerText(int level, const char* file, int line, const std::string& message) {
  switch (level) {
    case kWarning: return "Warning: " + message + "\n";
    case kError: return LocationPrefix(file, line) + "Error: " + message + "\n";
    default: return FileText(level, file, line, message);
  }
}

void cLog::Append(const std::string& text) {
  if (text.empty() || !mToFile) return;
}

void LogAt(int level, const char* file, int line, const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  GetLog()->VPrintf(level, file, line, format, arguments);
  va_end(arguments);
}
