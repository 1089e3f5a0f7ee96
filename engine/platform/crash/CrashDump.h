#pragma once
// The crash dump file: a text report of the fault, the registers, the process's memory map
// and the faulting thread's stack (the layout is described in README.md).

#include <string>

class cFaultContext;

// Creates the file anew at the engine path (backslashes allowed) and writes the dump.
// False when the file cannot be created or written.
bool WriteCrashDump(const std::string& path, const cFaultContext& fault);
