/*
 * Uses _exit, so stdio buffers are not flushed and atexit handlers are skipped.
 */
#include "platform/system/ProcessEnd.h"

#include <unistd.h>

void EndProcessNow(int exitCode) { _exit(exitCode); }
