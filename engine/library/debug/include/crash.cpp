/*
 * Implements the crash hook. InstallCrashHandler sets the pure-call handler and registers
 * CrashCallback through InstallCrashFilter, which installs the signal filter only when the stored
 * callback goes from null to non-null. On a fault, CrashFilter runs the stored callback under
 * RunGuarded, so a second fault inside it gives kCrashContinueSearch instead of the callback's
 * result. CrashCallback writes the dump and then logs the crash section line by line through the
 * shared gText buffer, guarding each risky step on its own. RemoveCrashHandler undoes both
 * installs and also runs from a static destructor at exit.
 */
#include "library/debug/include/crash.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "platform/crash/CrashDump.h"
#include "platform/crash/CrashSignals.h"
#include "platform/crash/PureCall.h"
#include "platform/crash/ReportProgram.h"
#include "platform/system/DebugOutput.h"
#include "platform/system/ExecutableFile.h"
#include "source/core/cConfig.h"
#include "source/core/cLog.h"

namespace {

// Passed as the source name of every log line written through LogCrashText.
constexpr const char* kSourceFile = "library\\debug\\include\\crash";
// Upper bound handed to ListLoadedModules for the module list in the crash section.
constexpr size_t kMaxModules = 250;
constexpr const char* kOverflowBar = "!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!\n";

// Null means no filter is armed. InstallCrashFilter installs the signals when this goes from null
// to non-null and restores them when it goes back to null.
tCrashCallback gCallback = nullptr;
std::string gSymbolSearchPath;
// The fault line, the register dump and each stack line are formatted here in turn; only the
// one thread that reports a crash uses it.
char gText[1024];

// Constructed before the other statics of the process, so its destructor runs last of all:
// a crash while the services are deleted at exit is still reported.
struct cCrashTeardown {
  ~cCrashTeardown() { RemoveCrashHandler(); }
};
cCrashTeardown gCrashTeardown __attribute__((init_priority(150)));

// Adds text after the buffer's current contents, so the buffer must already hold a terminated
// string. When only the terminator slot is left, nothing is written; for example, a size of 8
// holding 7 characters returns at once. Otherwise vsnprintf cuts the text to fit.
void Append(char* text, size_t size, const char* format, ...) __attribute__((format(printf, 3, 4)));
void Append(char* text, size_t size, const char* format, ...) {
  size_t used = std::strlen(text);
  if (used + 1 >= size) return;
  va_list arguments;
  va_start(arguments, format);
  std::vsnprintf(text + used, size - used, format, arguments);
  va_end(arguments);
}

// Splits on either slash style because these paths may use backslashes. A path with no separator
// comes back whole, and one ending in a separator gives an empty name.
std::string BaseName(const std::string& path) {
  size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// ", symbol()+displacement byte(s)" and ", file, line N+displacement byte(s)" where known.
void AppendLocation(char* text, size_t size, const cCodeLocation& location) {
  // Without a symbol nothing is added, not even a known source file.
  if (location.symbol.empty()) return;
  // A zero displacement prints the bare symbol with a trailing space. For example, ", Foo "
  // against ", Foo()+0012 byte(s)" for a displacement of 12.
  if (location.symbolDisplacement != 0) {
    Append(text, size, ", %s()+%04llu byte(s)", location.symbol.c_str(),
           static_cast<unsigned long long>(location.symbolDisplacement));
  } else {
    Append(text, size, ", %s ", location.symbol.c_str());
  }
  if (location.sourceFile.empty()) return;
  if (location.lineDisplacement != 0) {
    Append(text, size, ", %s, line %04d+%04llu byte(s)", location.sourceFile.c_str(), location.line,
           static_cast<unsigned long long>(location.lineDisplacement));
  } else {
    Append(text, size, ", %s, line %04d", location.sourceFile.c_str(), location.line);
  }
}

// One level-0 message; once the log is gone (process exit) straight to the debugger output.
void LogCrashText(const char* text) {
  if (cLog::IsAlive()) {
    LogAt(cLog::kInfo, kSourceFile, 0, "%s", text);
  } else {
    OutputDebugText(std::string(text) + "\n");
  }
}

// localtime_r fills a local tm, so no shared static result is touched while a fault is handled.
std::tm LocalTimeNow() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return local;
}

void LogFault(const cFaultContext& fault) {
  cCodeLocation location;
  // False says the address is the faulting instruction itself, not a return address. When no
  // module holds it, DescribeFault prints <UNKNOWN> and no location.
  bool inModule = LookupCodeAddress(fault.InstructionAddress(), false, location);
  DescribeFault(gText, sizeof(gText), BaseName(ExecutableFilePath()), ExceptionCodeName(fault), fault.CodeSegment(),
                fault.InstructionAddress(), inModule ? &location : nullptr);
  LogCrashText(gText);
}

void LogRegisters(const cFaultContext& fault) {
  fault.FormatRegisters(gText, sizeof(gText));
  LogCrashText(gText);
}

void LogStackTrace(const cFaultContext& fault) {
  // A frame that no module holds returns false without being logged. stdout is flushed after each
  // frame, so earlier output is not left buffered if a later frame faults.
  fault.WalkStack([&fault](const cStackFrame& frame) {
    cCodeLocation location;
    if (!LookupCodeAddress(frame.address, frame.isReturnAddress, location)) return false;
    DescribeStackFrame(gText, sizeof(gText), fault.CodeSegment(), frame, location);
    LogCrashText(gText);
    std::fflush(stdout);
    return true;
  });
}

}  // namespace

// The handlers are installed first, then the path is built. A backslash is added only when the
// folder does not already end in a separator: "/game" becomes "/game\dbg" and "/game/" becomes
// "/game/dbg". If current_path fails, the folder is empty and the path is "\dbg".
void InstallCrashHandler() {
  SetPureCallHandler(PureVirtualFunctionCallHandler);
  InstallCrashFilter(CrashCallback);
  std::error_code error;
  std::string folder = std::filesystem::current_path(error).string();
  bool endsInSeparator = !folder.empty() && (folder.back() == '\\' || folder.back() == '/');
  gSymbolSearchPath = folder + (endsInSeparator ? "dbg" : "\\dbg");
}

// The filter is removed before the pure-call handler. Signals are restored only when a callback
// was stored, so a second call restores nothing.
void RemoveCrashHandler() {
  InstallCrashFilter(nullptr);
  SetPureCallHandler(nullptr);
}

// A second non-null callback only swaps gCallback. A rejected callback leaves the stored one in
// place.
int InstallCrashFilter(tCrashCallback callback) {
  if (callback == nullptr) {
    if (gCallback) RestoreCrashSignals();
    gCallback = nullptr;
    return 1;
  }
  if (!IsExecutableCode(reinterpret_cast<const void*>(callback))) return 0;
  bool first = gCallback == nullptr;
  gCallback = callback;
  if (first) InstallCrashSignals(CrashFilter);
  return 1;
}

// The overflow banner goes straight to debugger output before the callback runs, so it appears
// even when the callback itself faults.
int CrashFilter(const cFaultContext& fault) {
  if (fault.IsStackOverflow()) {
    OutputDebugText(kOverflowBar);
    OutputDebugText("EXCEPTION_STACK_OVERFLOW occurred\n");
    OutputDebugText(kOverflowBar);
  }
  // The pointer is copied once, so the null check and the call use the same value.
  tCrashCallback callback = gCallback;
  if (callback == nullptr) return kCrashContinueSearch;
  int result = kCrashContinueSearch;
  // If the callback faults, RunGuarded returns false and the fault is passed on, whatever result
  // the callback had already set.
  if (!RunGuarded([&] { result = callback(fault); })) return kCrashContinueSearch;
  return result;
}

int CrashCallback(const cFaultContext& fault) {
  // Without a live configuration the directory is empty, so the dump path becomes a backslash
  // followed by the file name.
  std::string logDirectory = cConfig::IsAlive() ? GetConfig()->GetLogDirectory() : std::string();
  // One reading of the clock, so the dump's name and the section's date agree.
  const std::tm now = LocalTimeNow();
  // The dump is written before any logging, and its result is not checked, so a failed dump does
  // not stop the log section.
  WriteCrashDump(CrashDumpPath(logDirectory, now), fault);

  LogCrashText("==========CRASH==========");
  LogCrashText(CrashDateLine(now).c_str());
  LogLoadedModules();
  LogCrashText("");
  // Each step is guarded on its own, so a fault while describing the fault line still lets the
  // registers and the stack trace be logged.
  RunGuarded([&fault] { LogFault(fault); });
  RunGuarded([&fault] { LogRegisters(fault); });
  LogCrashText("Stack trace (DBGHELP.dll):");
  RunGuarded([&fault] { LogStackTrace(fault); });

  // Returning kCrashExecuteHandler makes the signal handler end the process with the signal's
  // default action.
  StartReportProgram("bin\\mb.dll");
  return kCrashExecuteHandler;
}

// Throws a type local to this function, which only catch (...) can catch; if nothing catches it,
// the process terminates.
void PureVirtualFunctionCallHandler() {
  struct cPureVirtualCall {};
  throw cPureVirtualCall();
}

const std::string& CrashSymbolSearchPath() { return gSymbolSearchPath; }

std::string CrashDumpPath(const std::string& logDirectory, const std::tm& time) {
  char name[64];
  std::snprintf(name, sizeof(name), "crash_log_%04d%02d%02d-%02d%02d%02d.dmp", time.tm_year + 1900, time.tm_mon + 1,
                time.tm_mday, time.tm_hour, time.tm_min, time.tm_sec);
  return logDirectory + "\\" + name;
}

// The order is month, day, then a two-digit year from (tm_year + 1900) % 100.
std::string CrashDateLine(const std::tm& time) {
  char line[64];
  std::snprintf(line, sizeof(line), "Date: %02d-%02d-%02d %02d:%02d:%02d", time.tm_mon + 1, time.tm_mday,
                (time.tm_year + 1900) % 100, time.tm_hour, time.tm_min, time.tm_sec);
  return line;
}

const char* ExceptionCodeName(const cFaultContext& fault) {
  const char* name = fault.ExceptionName();
  return name ? name : fault.SystemMessage();
}

void DescribeFault(char* text, size_t size, const std::string& executable, const char* exceptionName,
                   unsigned codeSegment, uint64_t address, const cCodeLocation* location) {
  // The buffer is cleared first because Append writes after any existing text, and gText still
  // holds the previous line.
  text[0] = '\0';
  Append(text, size, "%s caused an %s in module %s at %04X:%08llX", executable.c_str(), exceptionName,
         location ? BaseName(location->modulePath).c_str() : "<UNKNOWN>", codeSegment,
         static_cast<unsigned long long>(address));
  if (location) AppendLocation(text, size, *location);
}

void DescribeStackFrame(char* text, size_t size, unsigned codeSegment, const cStackFrame& frame,
                        const cCodeLocation& location) {
  text[0] = '\0';
  Append(text, size, "%04X:%08llX (0x%08llX 0x%08llX 0x%08llX 0x%08llX) %s", codeSegment,
         static_cast<unsigned long long>(frame.address), static_cast<unsigned long long>(frame.parameters[0]),
         static_cast<unsigned long long>(frame.parameters[1]), static_cast<unsigned long long>(frame.parameters[2]),
         static_cast<unsigned long long>(frame.parameters[3]), BaseName(location.modulePath).c_str());
  AppendLocation(text, size, location);
}

void LogLoadedModules() {
  bool listed = ListLoadedModules(kMaxModules, [](uint64_t base, const char* path) {
    // Uses snprintf directly rather than Append, so each module line replaces the previous one in
    // gText.
    std::snprintf(gText, sizeof(gText), "   0x%08llX - %s", static_cast<unsigned long long>(base), path);
    LogCrashText(gText);
  });
  if (!listed) LogCrashText("Failed getting loaded modules for this process!");
}
