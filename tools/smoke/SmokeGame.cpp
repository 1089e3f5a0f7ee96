// The engine's smoke program: a game entry that starts the foundation services as the game
// does (configuration, log, random numbers, window), runs the main loop until the window is
// closed, or for a number of frames when started with "-frames N", and saves the configuration.

#include <chrono>
#include <cstdlib>
#include <thread>

#include "source/core/Random.h"
#include "source/core/cConfig.h"
#include "source/core/cLog.h"
#include "source/core/cVariableProperty.h"
#include "sources/win32/ProcessEntry.h"
#include "sources/win32/WinMain.h"
#include "sources/win32/cWin32Application.h"

namespace {

constexpr const char* kSourceFile = "tools\\smoke\\SmokeGame";

// Counts frames and ends the loop after the given number (0: never).
class cSmokeListener : public cFrameListener {
 public:
  explicit cSmokeListener(long frameLimit) : mFrameLimit(frameLimit) {}

  bool IsReady() override { return true; }
  bool Update(float) override { return ++mFrames != mFrameLimit; }
  // Nothing draws yet; pace the loop at about 60 passes a second instead of spinning.
  void Render() override { std::this_thread::sleep_for(std::chrono::milliseconds(16)); }
  long Frames() const { return mFrames; }

 private:
  long mFrameLimit;
  long mFrames = 0;
};

// The display mode the graphics device keeps in the configuration; the smoke program binds it
// in the device's place. Static, so it outlives the configuration's holders.
struct cVideoMode {
  int x = 0;
  int y = 0;
  int width = 1024;
  int height = 768;
  int bpp = 32;
  bool window = true;
} gVideoMode;

void BindVideoMode(cConfig& config) {
  const std::pair<const char*, int*> numbers[] = {{"video.x", &gVideoMode.x},
                                                  {"video.y", &gVideoMode.y},
                                                  {"video.width", &gVideoMode.width},
                                                  {"video.height", &gVideoMode.height},
                                                  {"video.bpp", &gVideoMode.bpp}};
  for (const auto& [key, variable] : numbers) config.BindKey(key, cPropertyRef(new cIntProperty(variable)));
  config.BindKey("video.window", cPropertyRef(new cBoolProperty(&gVideoMode.window)));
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
  config->Load();
  GetLog()->Open();
  SeedRandom();
  cWin32Application* application = GetApplication();
  if (application->Create(*startupInfo, "Sample_2", "Loading...")) {
    // The virtual screen's size, as the game asks of the graphics device.
    BindVideoMode(*config);
    application->SetMode(gVideoMode.x, gVideoMode.y, 1024, 768, !gVideoMode.window);
    cSmokeListener listener(FrameLimit(startupInfo->commandLine));
    application->Run(listener);
    LogAt(cLog::kInfo, kSourceFile, 0, "Main loop ended after %ld frames", listener.Frames());
  }
  config->Save();
  return 0;
}
