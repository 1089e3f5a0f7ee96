#include "platform/crash/ReportProgram.h"

#include <signal.h>
#include <spawn.h>

#include <algorithm>
#include <string>

extern char** environ;

// The program gets the default answer to a broken pipe, which the game ignores for its display
// connection.
void StartReportProgram(const char* commandLine) {
  std::string path = commandLine;
  std::replace(path.begin(), path.end(), '\\', '/');
  char* arguments[] = {path.data(), nullptr};
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t defaults;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGPIPE);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
  pid_t child = 0;
  posix_spawn(&child, path.c_str(), nullptr, &attributes, arguments, environ);
  posix_spawnattr_destroy(&attributes);
}
