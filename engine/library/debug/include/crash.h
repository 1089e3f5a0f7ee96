#pragma once
// The engine's crash hook: on a fault nothing handles, it writes a dump file into the log
// folder, appends a crash section to the log (time, loaded modules, the fault, the registers,
// a symbolic stack trace) and starts the outside crash-report program "bin\mb.dll".

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <string>

#include "platform/crash/ModuleSymbols.h"
#include "platform/crash/cFaultContext.h"

// Returns the filter result: 1 ends the process, 0 passes the fault on.
using tCrashCallback = int (*)(const cFaultContext& fault);

// Arms the hook (call it first thing in main, after every static): the pure-call handler, the
// crash filter with CrashCallback, and the symbol search path.
void InstallCrashHandler();
// The teardown: puts back the handlers that were in force before the hook was armed. It runs by
// itself after every other exit-time destructor; call it on the thread that armed the hook.
void RemoveCrashHandler();

// Stores the callback, installing the filter the first time; null removes the filter again.
// Refuses (returns 0) a callback that is not executable code; otherwise returns 1.
int InstallCrashFilter(tCrashCallback callback);
int CrashFilter(const cFaultContext& fault);
// Writes the dump into the configuration's log_directory and the crash section into the log,
// starts the report program and returns 1.
int CrashCallback(const cFaultContext& fault);
[[noreturn]] void PureVirtualFunctionCallHandler();

// The current folder at arming + "\dbg". Kept for the record: symbols need no search path here.
const std::string& CrashSymbolSearchPath();

// Texts of the crash section.
std::string CrashDumpPath(const std::string& logDirectory, const std::tm& time);
std::string CrashDateLine(const std::tm& time);
const char* ExceptionCodeName(const cFaultContext& fault);
// The fault line; location is null when no module holds the address. Cut to fit the buffer
// (size at least 1).
void DescribeFault(char* text, size_t size, const std::string& executable, const char* exceptionName,
                   unsigned codeSegment, uint64_t address, const cCodeLocation* location);
// One line of the stack trace, cut to fit the buffer.
void DescribeStackFrame(char* text, size_t size, unsigned codeSegment, const cStackFrame& frame,
                        const cCodeLocation& location);
void LogLoadedModules();
