#pragma once
// The engine's one log. Every message also goes to the debugger output; level 3 ends the
// process. Each call carries its own level, source file and line, and a message is written
// under one lock, so messages from the loading and sound threads never mix their fields.
//
// Levels: 0 information, 1 warning, 2 error (play goes on), 3 abort.
// Source files are named as the engine names them, e.g. "sources\\win32\\cWin32Application".

#include <cstdarg>
#include <mutex>
#include <string>

#include "source/core/cSingleton.h"

class cLog : public cSingletonService<cLog> {
 public:
  static constexpr int kInfo = 0;
  static constexpr int kWarning = 1;
  static constexpr int kError = 2;
  static constexpr int kAbort = 3;
  static constexpr size_t kMessageBufferSize = 1000;

  void Printf(int level, const char* file, int line, const char* format, ...)
      __attribute__((format(printf, 5, 6)));
  void VPrintf(int level, const char* file, int line, const char* format, va_list arguments);
  void Write(int level, const char* file, int line, const std::string& message);

  void SetEnabled(bool enabled) { mEnabled = enabled; }
  const std::string& Name() const { return mName; }

  // The texts a message becomes in the file and on the debugger output.
  static std::string FileText(int level, const char* file, int line, const std::string& message);
  static std::string DebuggerText(int level, const char* file, int line, const std::string& message);

 private:
  void Append(const std::string& text);

  std::string mName;
  std::string mPath;
  bool mEnabled = true;
  bool mToFile = false;
  std::recursive_mutex mWriteLock;
};

inline cLog* GetLog() { return cLog::Instance(); }

// Reports a message at a level, naming its source file and line.
void LogAt(int level, const char* file, int line, const char* format, ...) __attribute__((format(printf, 4, 5)));
