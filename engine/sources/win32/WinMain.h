#pragma once
// The process entry and the game entry it hands over to. main() calls WinMain; the game
// defines GameMain.

#include <cstdint>

#include "sources/win32/cStartupInfo.h"

int WinMain(void* instance, void* previousInstance, const char* commandLine, int32_t showCommand);

// Defined by the game: starts the engine's services, runs the main loop, saves the
// configuration; its result is the process exit code.
int GameMain(cStartupInfo* startupInfo);
