#pragma once
// The start-up record: what the process entry hands to the game entry and on to the
// application's Create.

#include <cstdint>

struct cStartupInfo {
  void* instance = nullptr;
  int32_t showCommand = 0;
  // Always null: the application is a top-level window (child windows are not supported).
  void* parentWindow = nullptr;
  // Not owned; the arguments without the program name.
  const char* commandLine = nullptr;
  bool singleInstance = true;
};
