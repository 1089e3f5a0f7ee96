#pragma once
// The ground floor's message line. Platform code cannot include the engine's log, which stands
// above it, so it reports here; the engine installs a sink at start that hands each message on
// to its log. Without a sink, messages go to the debugger output in the form the log gives them
// there, so tools and tests that never start the engine still see them.

#include <functional>
#include <string>

// The engine log's levels.
constexpr int kPlatformInfo = 0;
constexpr int kPlatformWarning = 1;
constexpr int kPlatformError = 2;

using tPlatformLogSink =
    std::function<void(int level, const char* file, int line, const std::string& message)>;

// Reports a message at a level, naming its source file (as the engine names them) and line.
void PlatformLog(int level, const char* file, int line, const char* format, ...)
    __attribute__((format(printf, 4, 5)));

// Replaces the debugger output as the destination (an empty function restores it).
void SetPlatformLogSink(tPlatformLogSink sink);

// The descriptor of the file the engine's log writes to, or -1 while it has none: the log sets it.
void SetPlatformLogFileDescriptor(int descriptor);
// A warning from a signal handler, which may take no lock and allocate nothing (the thread may
// have been stopped inside the allocator or the log): written with write() alone to the terminal
// (standard error) and to the log's file, in the forms the log gives warnings there.
void PlatformWarningFromSignal(const char* message);
