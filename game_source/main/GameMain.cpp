// The game's entry: the engine's services and the game's start-up steps in the game's order, the
// main loop with the game application, and the configuration saved at the end. The program ends
// with 0; with 1 when it had no window to show the game in or could not save the progress or the
// configuration at its end; or with the packing mode's code when the command line turned the run
// into it.
//
// "-frames N" ends the main loop after N frames (for headless runs).

#include "source/impl/cGameScene.h"
#include "source/resource/cTextManager.h"
#include "source/windows/EngineStartup.h"
#include "sources/CommandLine.h"
#include "sources/cGameApp.h"
#include "sources/cGameStartup.h"
#include "sources/win32/ProcessEntry.h"
#include "sources/win32/WinMain.h"
#include "sources/win32/cWin32Application.h"

namespace {

const cEngineSettings kGameSettings{.shortName = "vt2", .windowClass = "Sample_2", .title = "Loading...",
                                    .designWidth = 1024, .designHeight = 768, .vertexShaderVersion = 0x200,
                                    .pixelShaderVersion = 0x200, .effectsAtStart = true,
                                    .soundAtStart = true};

// From the profiles to the game screen; false, with the exit code, when the command line ran the
// packing mode instead.
bool StartGame(cGameStartup& startup, const char* commandLine, int& exitCode) {
  startup.StartProfiles();
  GetGameScene();
  GetTextManager();
  startup.RegisterObjectKinds();
  StartSoundAndSources();
  if (!HandleCommandLine(commandLine, exitCode)) return false;
  startup.Start();
  return true;
}

}  // namespace

// A second instance, or a window that cannot be made, still saves the configuration. The packing
// mode leaves the window and the device to the process's exit and saves nothing.
int GameMain(cStartupInfo* startupInfo) {
  const bool started = StartEngineServices(*startupInfo, kGameSettings);
  if (started) {
    cGameStartup startup;
    int exitCode = 0;
    if (!StartGame(startup, startupInfo->commandLine, exitCode)) return exitCode;
    cWin32Application* application = GetApplication();
    application->SetFrameLimit(ReadFrameLimit(startupInfo->commandLine));
    application->Run(*startup.GetApp());
    startup.Finish();
  }
  return FinishEngineRun(started);
}
