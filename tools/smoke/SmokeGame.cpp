// The engine's smoke program: a game entry that starts the foundation services as the game
// does (configuration, log, random numbers, window, graphics device, input, sound, resource
// sources), runs the main loop, which reads input, steps the sound and clears the 1024 x 768
// design screen each frame, until the window is closed, or for a number of frames when started
// with "-frames N", and saves the configuration.

#include <chrono>
#include <thread>

#include "source/core/cConfig.h"
#include "source/core/cLog.h"
#include "source/directx/cDirectXGraphics.h"
#include "source/input/cInputManager.h"
#include "source/sound/cSoundManager.h"
#include "source/sound/cSoundSet.h"
#include "source/windows/EngineStartup.h"
#include "sources/win32/ProcessEntry.h"
#include "sources/win32/WinMain.h"
#include "sources/win32/cWin32Application.h"

namespace {

constexpr const char* kSourceFile = "tools\\smoke\\SmokeGame";

// Each frame is an empty, black one.
class cSmokeListener : public cFrameListener {
 public:
  bool IsReady() override { return GetGraphics()->IsDeviceReady(); }
  bool Update(float dt) override {
    GetInputManager()->Update(dt);
    GetSoundManager()->Update(dt);
    GetSoundSet()->Update();
    return true;
  }
  // Presents at once; pace the loop at about 60 passes a second instead of spinning. The last
  // frame of a limited run ends the loop, so there is nothing left to pace.
  void Render() override {
    GetGraphics()->BeginFrame();
    GetGraphics()->EndFrame();
    if (!GetApplication()->IsQuitRequested()) std::this_thread::sleep_for(std::chrono::milliseconds(16));
  }
};

// The game's names, design screen and shader versions.
const cEngineSettings kSmokeSettings{.shortName = "vt2", .windowClass = "Sample_2", .title = "Loading...",
                                     .designWidth = 1024, .designHeight = 768, .vertexShaderVersion = 0x200,
                                     .pixelShaderVersion = 0x200};

// A static of the game: destroyed at exit before the engine's services, so it may still log.
struct cSmokeStatics {
  ~cSmokeStatics() { LogAt(cLog::kInfo, kSourceFile, 0, "Smoke statics released"); }
} gSmokeStatics;

}  // namespace

int GameMain(cStartupInfo* startupInfo) {
  // A smoke run opens a window unless the stored configuration asks for full screen.
  GetConfig()->Set("video.window", "true");
  const bool started = StartEngineServices(*startupInfo, kSmokeSettings);
  if (started) {
    StartSoundAndSources();
    cWin32Application* application = GetApplication();
    application->SetFrameLimit(ReadFrameLimit(startupInfo->commandLine));
    cSmokeListener listener;
    application->Run(listener);
  }
  return FinishEngineRun(started);
}
