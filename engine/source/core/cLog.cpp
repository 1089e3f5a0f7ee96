/*
 * Writes each message to the debugger output and, once Open has run, to a numbered text file, all
 * under one recursive lock. Open picks the file name with MakeLogFileName, which deletes and
 * renumbers older logs, and then routes the platform layer's messages here. The closing banner is
 * written once, by End or by the destructor. A message at kAbort or above ends the process after
 * it is written.
 */
#include "source/core/cLog.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <utility>
#include <vector>

#include "platform/system/DebugOutput.h"
#include "platform/system/PlatformLog.h"
#include "source/core/cConfig.h"
#include "source/core/cFileStream.h"
#include "sources/win32/FileFunctions.h"
#include "sources/win32/cFileFinder.h"

namespace {

// An abort reports failure to whatever started the process.
constexpr int kAbortExitCode = 1;
// Longer numbers are not ones the log wrote.
constexpr size_t kMaxLogNumberDigits = 9;

// A null file gives an empty name: LocationPrefix(nullptr, 7) is "(7): ".
std::string LocationPrefix(const char* file, int line) {
  return std::string(file ? file : "") + "(" + std::to_string(line) + "): ";
}

std::string NumberedLogName(const std::string& name, size_t number) {
  return name + "_" + std::to_string(number) + ".txt";
}

// The number of "<name>_<number>.txt", or -1 for any other file name. A number is written as
// the log writes it (no leading zero), so each number has one file name.
long LogNumber(const std::string& fileName, const std::string& name) {
  const std::string prefix = name + "_";
  const std::string suffix = ".txt";
  // The size check needs at least one digit between prefix and suffix; for name "game",
  // "game_.txt" is refused and "game_3.txt" passes.
  if (fileName.size() <= prefix.size() + suffix.size() || !fileName.starts_with(prefix) ||
      !fileName.ends_with(suffix)) {
    return -1;
  }
  const std::string digits = fileName.substr(prefix.size(), fileName.size() - prefix.size() - suffix.size());
  // Nine digits fit a 32-bit long, so stol cannot overflow; "game_07.txt" and "game_1a.txt" are
  // refused.
  if (digits.size() > kMaxLogNumberDigits || (digits.size() > 1 && digits[0] == '0') ||
      !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return -1;
  }
  return std::stol(digits);
}

std::string DateWithoutLineFeed() {
  std::string date = GetDateText();
  if (!date.empty() && date.back() == '\n') date.pop_back();
  return date;
}

std::unique_ptr<cFileStream> OpenLogFile(const std::string& path) {
  return std::make_unique<cFileStream>(path, cWin32File::kCreateAlways,
                                       cWin32File::kAccessRead | cWin32File::kAccessWrite, cWin32File::kShareRead);
}

}  // namespace

cLog::cLog(cSingletonList& list) : cSingletonService<cLog>(list) {}

cLog::~cLog() {
  End();
  // Detaches the platform layer from the descriptor before the stream member is destroyed.
  if (mToFile) SetPlatformLogFileDescriptor(-1);
}

void cLog::End() {
  std::lock_guard lock(mWriteLock);
  if (std::exchange(mEnded, true)) return;
  Append("\n======== " + mName + " Log end: " + DateWithoutLineFeed() + " ========\n");
}

void cLog::Open() {
  const std::string logDirectory = GetConfig()->GetLogDirectory();
  const std::string name = GetConfig()->Get("short_name");
  std::lock_guard lock(mWriteLock);
  mName = name;
  const std::string fileName = MakeLogFileName(mName);
  mPath = fileName;
  // The lock is held while files open; a failed open is logged, and once the platform log is
  // routed here that message re-enters Write on this thread.
  mStream = OpenLogFile(mPath);
  // The number is always chosen from the working folder's logs, even when the file ends up in
  // log_directory.
  if (!mStream->IsOpen()) {
    mPath = logDirectory + "\\" + fileName;
    mStream = OpenLogFile(mPath);
  }
  // Set even when both opens failed; Append then writes to a stream that writes nothing.
  mToFile = true;
  SetPlatformLogFileDescriptor(mStream->SystemHandle());
  RoutePlatformLogToEngineLog();
  Append("======== " + mName + " Log: " + DateWithoutLineFeed() + " ========\n\n");
}

std::string cLog::MakeLogFileName(const std::string& name) {
  std::vector<std::pair<long, std::string>> logs;
  const cFileFinder finder(name + "_*.txt", false);
  for (const cPathInfo& file : finder.Files()) {
    const long number = LogNumber(file.path, name);
    if (number >= 0) logs.emplace_back(number, file.path);
  }
  std::sort(logs.begin(), logs.end());
  // Example with four kept: logs 0, 2, 5, 6 and 9 are found, 0 is deleted, 2, 5, 6 and 9 become 0
  // to 3, and this run takes 4.
  const size_t dropped = logs.size() > kKeptOlderLogs ? logs.size() - kKeptOlderLogs : 0;
  for (size_t i = 0; i < dropped; ++i) DeleteFileUtf8(logs[i].second);
  // Numbers are unique and ascending, so a log only ever moves onto a free lower number.
  size_t next = 0;
  for (size_t i = dropped; i < logs.size(); ++i, ++next) {
    if (logs[i].first != static_cast<long>(next)) MoveFileByCopy(logs[i].second, NumberedLogName(name, next));
  }
  return NumberedLogName(name, next);
}

void cLog::Printf(int level, const char* file, int line, const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  VPrintf(level, file, line, format, arguments);
  va_end(arguments);
}

void cLog::VPrintf(int level, const char* file, int line, const char* format, va_list arguments) {
  // Messages sent while the log is disabled are dropped before formatting, so a kAbort sent
  // through Printf or LogAt does not exit then.
  if (!mEnabled) return;
  char message[kMessageBufferSize];
  // Longer messages are cut to kMessageBufferSize - 1 characters.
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
  if (level >= kAbort) std::exit(kAbortExitCode);
}

std::string cLog::FileText(int level, const char* file, int line, const std::string& message) {
  // Errors and aborts carry the location; a kError "x" from ("a", 3) becomes "a(3): Error: x!".
  switch (level) {
    case kInfo: return message + "\n";
    case kWarning: return "Warning: " + message + "!\n";
    case kError: return LocationPrefix(file, line) + "Error: " + message + "!\n";
    default: return LocationPrefix(file, line) + "PROGRAM ABORTING! " + message + "\n";
  }
}

std::string cLog::DebuggerText(int level, const char* file, int line, const std::string& message) {
  // Matches the file text without the trailing "!"; info and abort are the same on both outputs.
  switch (level) {
    case kWarning: return "Warning: " + message + "\n";
    case kError: return LocationPrefix(file, line) + "Error: " + message + "\n";
    default: return FileText(level, file, line, message);
  }
}

void cLog::Append(const std::string& text) {
  // Nothing reaches a file before Open.
  if (text.empty() || !mToFile) return;
  mStream->Write(text.data(), static_cast<uint32_t>(text.size()));
}

std::string GetDateText() {
  // ctime's buffer is shared by every caller.
  static std::mutex dateLock;
  std::lock_guard lock(dateLock);
  const std::time_t now = std::time(nullptr);
  const char* text = std::ctime(&now);
  // A failed ctime gives a bare line feed, which DateWithoutLineFeed turns into an empty date.
  return text ? text : "\n";
}

void LogAt(int level, const char* file, int line, const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  GetLog()->VPrintf(level, file, line, format, arguments);
  va_end(arguments);
}

void RoutePlatformLogToEngineLog() {
  // The sink passes platform levels through unchanged, which holds only while these values match.
  static_assert(kPlatformInfo == cLog::kInfo && kPlatformWarning == cLog::kWarning &&
                kPlatformError == cLog::kError);
  SetPlatformLogSink([](int level, const char* file, int line, const std::string& message) {
    // "%s" keeps any % in the message from being read as a format.
    GetLog()->Printf(level, file, line, "%s", message.c_str());
  });
}
