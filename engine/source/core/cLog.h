#pragma once
// The engine's one log. Every message also goes to the debugger output; level 3 ends the
// process. Each call carries its own level, source file and line, and a message is written
// under one lock, so messages from the loading and sound threads never mix their fields.
//
// Once opened, messages also go to a text file in the working folder, "<short_name>_<n>.txt",
// rotated so that at most five are kept, with a banner at the start and the end of the run.
//
// Levels: 0 information, 1 warning, 2 error (play goes on), 3 abort.
// Source files are named as the engine names them, e.g. "sources\\win32\\cWin32Application".

#include <cstdarg>
#include <memory>
#include <mutex>
#include <string>

#include "source/core/cSingleton.h"

class cFileStream;

class cLog : public cSingletonService<cLog> {
 public:
  static constexpr int kInfo = 0;
  static constexpr int kWarning = 1;
  static constexpr int kError = 2;
  static constexpr int kAbort = 3;
  static constexpr size_t kMessageBufferSize = 1000;
  // Log files beside the one being written.
  static constexpr size_t kKeptOlderLogs = 4;

  explicit cLog(cSingletonList& list = cSingletonList::Process());
  // Appends the end banner.
  ~cLog() override;
  // Appends the end banner now, for a process that ends without its destructors; once only.
  void End();

  // Starts the log file named after the configuration's short_name in the working folder, or in
  // log_directory when the working folder cannot take it, and writes the start banner.
  void Open();

  void Printf(int level, const char* file, int line, const char* format, ...)
      __attribute__((format(printf, 5, 6)));
  void VPrintf(int level, const char* file, int line, const char* format, va_list arguments);
  void Write(int level, const char* file, int line, const std::string& message);

  void SetEnabled(bool enabled) { mEnabled = enabled; }
  const std::string& Name() const { return mName; }
  // The file the log writes to once opened.
  const std::string& Path() const { return mPath; }

  // The texts a message becomes in the file and on the debugger output.
  static std::string FileText(int level, const char* file, int line, const std::string& message);
  static std::string DebuggerText(int level, const char* file, int line, const std::string& message);

  // The file name for this run: the numbered logs of the name in the working folder are renumbered
  // from 0 in order, the lowest deleted so that at most kKeptOlderLogs remain, and the name takes
  // the next number. Only "<name>_<number>.txt" counts; other files are left alone.
  static std::string MakeLogFileName(const std::string& name);

 private:
  void Append(const std::string& text);

  std::string mName;
  std::string mPath;
  bool mEnabled = true;
  bool mToFile = false;
  bool mEnded = false;
  std::unique_ptr<cFileStream> mStream;
  std::recursive_mutex mWriteLock;
};

inline cLog* GetLog() { return cLog::Instance(); }

// The local date and time as ctime gives it: "Sat Dec 12 21:19:16 2026\n".
std::string GetDateText();

// Hands the platform layer's messages to this log, at their level, file and line.
void RoutePlatformLogToEngineLog();

// Reports a message at a level, naming its source file and line.
void LogAt(int level, const char* file, int line, const char* format, ...) __attribute__((format(printf, 4, 5)));
