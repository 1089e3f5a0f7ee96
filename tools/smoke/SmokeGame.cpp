// The engine's smoke program: a game entry that starts the foundation services as the game
// does (configuration, log, random numbers, window, graphics device, input, sound, resource
// sources), runs the main loop, which reads input, steps the sound and clears the 1024 x 768
// design screen each frame, until the window is closed, or for a number of frames when started
// with "-frames N", and saves the configuration.

#include <chrono>
#include <cstdlib>
#include <thread>

#include "source/core/Random.h"
#include "source/core/cConfig.h"
#include "source/core/cLog.h"
#include "source/directx/cDirectXGraphics.h"
#include "source/input/cInputManager.h"
#include "source/resource/cResourceManager.h"
#include "source/sound/cSoundManager.h"
#include "source/sound/cSoundSet.h"
#include "sources/win32/ProcessEntry.h"
#include "sources/win32/WinMain.h"
#include "sources/win32/cWin32Application.h"

namespace {

constexpr const char* kSourceFile = "tools\\smoke\\SmokeGame";

// Counts frames and ends the loop after the given number (0: never); each frame is an empty,
// black one.
class cSmokeListener : public cFrameListener {
 public:
  explicit cSmokeListener(long frameLimit) : mFrameLimit(frameLimit) {}

  bool IsReady() override { return GetGraphics()->IsDeviceReady(); }
  bool Update(float dt) override {
    GetInputManager()->Update(dt);
    GetSoundManager()->Update(dt);
    GetSoundSet()->Update();
    return ++mFrames != mFrameLimit;
  }
  // Presents at once; pace the loop at about 60 passes a second instead of spinning. The last
  // frame of a limited run ends the loop, so there is nothing left to pace.
  void Render() override {
    GetGraphics()->BeginFrame();
    GetGraphics()->EndFrame();
    if (mFrames != mFrameLimit) std::this_thread::sleep_for(std::chrono::milliseconds(16));
  }
  long Frames() const { return mFrames; }

 private:
  long mFrameLimit;
  long mFrames = 0;
};

// The graphics device as the game starts it: the design screen, stretched, in the configured
// mode at the design size, with shaders checked.
void StartGraphics() {
  cDirectXGraphics* graphics = GetGraphics();
  graphics->SetDesignRect(0, 0, 1024, 768);
  graphics->SetStretch(true);
  cVideoMode mode = graphics->GetConfiguredMode();
  mode.width = 1024;
  mode.height = 768;
  graphics->CreateDevice(mode);
  graphics->CheckShaders(0x200, 0x200);
}

// A static of the game: destroyed at exit before the engine's services, so it may still log.
struct cSmokeStatics {
  ~cSmokeStatics() { LogAt(cLog::kInfo, kSourceFile, 0, "Smoke statics released"); }
} gSmokeStatics;

long FrameLimit(const char* commandLine) {
  std::vector<std::string> words;
  SplitCommandLine(words, commandLine);
  for (size_t index = 0; index + 1 < words.size(); ++index) {
    if (words[index] == "-frames") return std::strtol(words[index + 1].c_str(), nullptr, 10);
  }
  return 0;
}

}  // namespace

int GameMain(cStartupInfo* startupInfo) {
  cConfig* config = GetConfig();
  config->Set("short_name", "vt2");
  // A smoke run opens a window unless the stored configuration asks for full screen.
  config->Set("video.window", "true");
  config->Load();
  GetLog()->Open();
  SeedRandom();
  cWin32Application* application = GetApplication();
  if (application->Create(*startupInfo, "Sample_2", "Loading...")) {
    StartGraphics();
    GetInputManager()->Init(false);
    GetSoundManager();
    cResourceManager* resources = GetResourceManager();
    resources->AddSource("data");
    resources->AddSource(GetLocalizationFolder());
    resources->AddSource("splash");
    cSmokeListener listener(FrameLimit(startupInfo->commandLine));
    application->Run(listener);
    LogAt(cLog::kInfo, kSourceFile, 0, "Main loop ended after %ld frames", listener.Frames());
  }
  config->Save();
  return 0;
}
