/*
 * Turns desktop composition off when several monitors are attached, then runs the shared entry
 * steps with GameMain.
 */
#include "sources/win32/WinMain.h"

#include "platform/window/Display.h"
#include "sources/win32/ProcessEntry.h"

int WinMain(void* instance, void*, const char* commandLine, int32_t showCommand) {
  SwitchOffCompositionOnMultipleMonitors(CountMonitors(), EnableDesktopComposition);
  return RunProcessEntry(instance, commandLine, showCommand, GameMain);
}
