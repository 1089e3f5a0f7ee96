// The program's entry: arms the crash hook, rebuilds the Windows-style command line from the
// arguments and runs the process entry as a normally shown application without an instance
// handle.

#include <string>

#include "library/debug/include/crash.h"
#include "platform/window/WindowMessages.h"
#include "sources/win32/ProcessEntry.h"
#include "sources/win32/WinMain.h"

int main(int argc, char** argv) {
  InstallCrashHandler();
  const std::string commandLine = JoinCommandLine(argc - 1, argv + 1);
  return WinMain(nullptr, nullptr, commandLine.c_str(), SW_SHOWNORMAL);
}
