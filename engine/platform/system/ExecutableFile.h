#pragma once
// The running program's own file.

#include <string>

// The executable's full path in the system's form; empty when it cannot be read.
std::string ExecutableFilePath();
