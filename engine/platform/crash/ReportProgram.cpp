#include "platform/crash/ReportProgram.h"

#include <spawn.h>

#include <algorithm>
#include <string>

extern char** environ;

void StartReportProgram(const char* commandLine) {
  std::string path = commandLine;
  std::replace(path.begin(), path.end(), '\\', '/');
  char* arguments[] = {path.data(), nullptr};
  pid_t child = 0;
  posix_spawn(&child, path.c_str(), nullptr, nullptr, arguments, environ);
}
