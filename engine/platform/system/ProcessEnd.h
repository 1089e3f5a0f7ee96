#pragma once
// Ending the process at once: no exit-time destructors and no exit handlers run. For an end
// where those would reach what has gone (the display connection) and wait on it.

[[noreturn]] void EndProcessNow(int exitCode);
