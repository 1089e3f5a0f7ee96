// Start-up: the game from its process's start to the first frame that shows the first logo,
// step by step, against the least an SDL2 + OpenGL program must do to show a frame (start the
// video, open a window with a 3.3 core context, clear an off-screen buffer, copy it to the window
// once); and the smoke program's whole run (start to exit) beside that program's whole run. All
// run as fresh processes, headless (the offscreen video driver, the null sound driver), each in
// the same fresh working folder, interleaved (the reference and the game taking turns to go
// first), so all meet the same load.
//
// The game's steps are those of its entry, made one by one by this program (started with
// "--game-cycle"), which notes the monotonic clock after each: the process's start is the
// moment this program spawned it. A third cycle ("--logo-data-cycle") starts the engine as the
// game does, then times the first logo's data alone: its scene, meshes, effects and textures read,
// decoded and uploaded, and its effects' GL programs built (a core-profile picture draws through a
// program, and the first one a process builds pays the driver's one-time compiler set-up). The goal
// line sets the game's first logo frame against 1.3 x the reference's first frame plus that load.
//
// Usage: bench_startup [engine_smoke] [-runs N] [-demo folder]
// Without a path, the smoke program is looked for beside this program, the demo data in "demo"
// beside it.

#include <GL/gl.h>
#include <fcntl.h>
#include <SDL.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "GameRun.h"
#include "platform/render/cRenderDevice.h"
#include "platform/render/cTexture.h"
#include "source/core/Random.h"
#include "source/core/cConfig.h"
#include "source/core/cLog.h"
#include "source/core/cThread.h"
#include "source/directx/cDirectXGraphics.h"
#include "source/directx/cDirectXTexture.h"
#include "source/directx/mesh/cMaterialLayers.h"
#include "source/directx/mesh/cMeshInstance.h"
#include "source/directx/shader/cDirectXShaderEffect.h"
#include "source/impl/cGameScene.h"
#include "source/impl/cGraphicsModel.h"
#include "source/input/cInputManager.h"
#include "source/resource/cTextManager.h"
#include "source/windows/EngineStartup.h"
#include "source/windows/cGameWindow.h"
#include "sources/KDXFeatures.h"
#include "sources/cGameApp.h"
#include "sources/cGameStartup.h"
#include "sources/win32/ProcessEntry.h"
#include "sources/win32/cWin32Application.h"

extern char** environ;

namespace {

constexpr const char* kReferenceSwitch = "--reference-cycle";
constexpr const char* kGameSwitch = "--game-cycle";
constexpr const char* kLogoDataSwitch = "--logo-data-cycle";
// The game's first logo frame may take this many times the reference's first frame and the
// logo's data load together.
constexpr double kGoalFactor = 1.3;
constexpr int kDefaultRuns = 20;
constexpr int kWidth = 1024;
constexpr int kHeight = 768;
// Frames the game may take to show its first logo before the run counts as failed.
constexpr int kMaxFrames = 600;
constexpr double kMaxFrameStep = 0.1;

const cEngineSettings kSettings{.shortName = "bench_startup", .windowClass = "bench_startup",
                                .title = "bench_startup", .designWidth = 1024, .designHeight = 768,
                                .vertexShaderVersion = 0x200, .pixelShaderVersion = 0x200,
                                .effectsAtStart = true, .soundAtStart = true};

int64_t Now() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// The steps a cycle passed, each with the clock when it ended, written to its report file.
class cStepClock {
 public:
  explicit cStepClock(const char* path) : mPath(path) {}
  void Mark(const char* step, int64_t time = Now()) { mSteps.emplace_back(step, time); }
  bool Write() const {
    std::ofstream file(mPath);
    for (const auto& [step, time] : mSteps) file << time << ' ' << step << '\n';
    return bool(file);
  }

 private:
  std::string mPath;
  std::vector<std::pair<std::string, int64_t>> mSteps;
};

cStepClock* gClock = nullptr;

// --- The reference -------------------------------------------------------------------------------

// The GL 3 calls the reference needs beyond GL 1.1, fetched as any SDL program does.
struct cFramebufferCalls {
  void (*genFramebuffers)(GLsizei, GLuint*);
  void (*bindFramebuffer)(GLenum, GLuint);
  void (*framebufferTexture2D)(GLenum, GLenum, GLenum, GLuint, GLint);
  void (*blitFramebuffer)(GLint, GLint, GLint, GLint, GLint, GLint, GLint, GLint, GLbitfield, GLenum);
};

template <class F>
void Fetch(F& call, const char* name) {
  call = reinterpret_cast<F>(SDL_GL_GetProcAddress(name));
}

// Draws the one frame; false when a call the cycle needs is missing.
bool ClearAndPresent(SDL_Window* window) {
  cFramebufferCalls gl{};
  Fetch(gl.genFramebuffers, "glGenFramebuffers");
  Fetch(gl.bindFramebuffer, "glBindFramebuffer");
  Fetch(gl.framebufferTexture2D, "glFramebufferTexture2D");
  Fetch(gl.blitFramebuffer, "glBlitFramebuffer");
  if (!gl.genFramebuffers || !gl.bindFramebuffer || !gl.framebufferTexture2D || !gl.blitFramebuffer) return false;

  constexpr GLenum kFramebuffer = 0x8D40, kReadFramebuffer = 0x8CA8, kDrawFramebuffer = 0x8CA9;
  constexpr GLenum kColourAttachment = 0x8CE0;
  GLuint texture = 0;
  GLuint framebuffer = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kWidth, kHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  gl.genFramebuffers(1, &framebuffer);
  gl.bindFramebuffer(kFramebuffer, framebuffer);
  gl.framebufferTexture2D(kFramebuffer, kColourAttachment, GL_TEXTURE_2D, texture, 0);
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  gl.bindFramebuffer(kReadFramebuffer, framebuffer);
  gl.bindFramebuffer(kDrawFramebuffer, 0);
  gl.blitFramebuffer(0, 0, kWidth, kHeight, 0, 0, kWidth, kHeight, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  SDL_GL_SwapWindow(window);
  glFinish();
  return true;
}

// The reference: one process's whole work. Exit code 0 when the frame was shown.
int RunReferenceCycle(cStepClock& clock) {
  clock.Mark("main");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_Window* window = SDL_CreateWindow("reference", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, kWidth, kHeight,
                                        SDL_WINDOW_OPENGL);
  clock.Mark("window");
  SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
  clock.Mark("context");
  const bool shown = context != nullptr && ClearAndPresent(window);
  clock.Mark("first frame");
  if (context) SDL_GL_DeleteContext(context);
  if (window) SDL_DestroyWindow(window);
  SDL_Quit();
  return shown && clock.Write() ? 0 : 1;
}

// --- The game --------------------------------------------------------------------------------------

// Something other than black in the back buffer: the first logo has begun to fade in.
bool ShowsAnything() {
  const cRenderImage image = GetDevice()->ReadBackBuffer();
  return std::any_of(image.Pixels().begin(), image.Pixels().end(),
                     [](uint32_t pixel) { return (pixel & 0x00FFFFFFu) != 0; });
}

// Frames at the wall clock's pace, as the main loop makes them, until one shows something; the
// first frame and the one that shows are marked when presented. The bench's look at each frame
// (a read-back of the whole picture) is no work of the game's: its time is left out of the marks
// that follow it, and the frames after it see the time pass as if it had not been.
bool RunUntilShown(cGameApp& app, cStepClock& clock) {
  int64_t looking = 0;
  double last = double(Now()) * 1e-9;
  for (int frame = 0; frame < kMaxFrames; ++frame) {
    const double now = double(Now() - looking) * 1e-9;
    app.Update(float(std::min(now - last, kMaxFrameStep)));
    last = now;
    app.Render();
    glFinish();
    const int64_t presented = Now() - looking;
    if (frame == 0) clock.Mark("first frame (uploads, first draws)", presented);
    const int64_t lookStart = Now();
    const bool shown = ShowsAnything();
    looking += Now() - lookStart;
    if (shown) {
      clock.Mark("frames until the first logo shows", presented);
      return true;
    }
  }
  return false;
}

// The engine's steps of the game's entry up to input, each marked; false when the window could
// not be made.
bool StartEngine(cStartupInfo* startupInfo, cStepClock& clock) {
  clock.Mark("process entry (command line, working folder)");
  cConfig* config = GetConfig();
  config->Set("short_name", kSettings.shortName);
  config->Load();
  GetLog()->Open();
  SeedRandom();
  PrepareEffectChecks(kSettings);
  clock.Mark("configuration and log");
  if (!GetApplication()->Create(*startupInfo, kSettings.windowClass, kSettings.title)) return false;
  clock.Mark("window");
  PrepareSound(kSettings);
  clock.Mark("sound device (its context made on a thread)");
  StartDesignDevice(*GetGraphics(), kSettings);
  clock.Mark("device (context, back buffer, shader check)");
  GetInputManager()->Init(false);
  clock.Mark("input");
  return true;
}

// The game entry's steps one by one, each marked.
int GameCycle(cStartupInfo* startupInfo) {
  cStepClock& clock = *gClock;
  if (!StartEngine(startupInfo, clock)) return 1;
  cGameStartup startup;
  startup.StartProfiles();
  GetGameScene();
  GetTextManager();
  startup.RegisterObjectKinds();
  clock.Mark("profiles, scene, texts, object kinds");
  StartSoundAndSources();
  clock.Mark("sound and data sources");
  startup.StartPartnerFeatures();
  startup.HoldChapterFont();
  startup.TurnCullingOn();
  startup.MakeGameApp();
  clock.Mark("game application");
  startup.StartTextRenderer();
  startup.StartMainCamera();
  clock.Mark("text renderer, camera, cursors");
  startup.MakeGameScreen();
  clock.Mark("game screen (the logos' scene)");
  const bool shown = RunUntilShown(*startup.GetApp(), clock);
  cThread::StopAllThreads();
  startup.Finish();
  return shown && clock.Write() ? 0 : 1;
}

// --- The first logo's data ---------------------------------------------------------------------------

// 1 when there is a texture to upload (and it was), else 0.
int Upload(const cDirectXTexture* texture) {
  if (texture == nullptr || texture->GetTexture() == nullptr) return 0;
  texture->GetTexture()->GlTexture();
  return 1;
}

// What an object tree needs on the GPU before it can draw.
struct cDrawData {
  int textures = 0;
  int programs = 0;
};

// Uploads every texture the object and its descendants draw with, and builds the GL program each
// of their effects begins its pass with, as their first draw would.
void PrepareToDraw(cGameObject& object, cDrawData& data) {
  cGraphicsModel* model = object.GetModel();
  cMeshInstance* mesh = model != nullptr ? model->GetMeshInstance() : nullptr;
  if (mesh != nullptr) {
    for (cMeshSubset& subset : mesh->GetSubsets()) {
      if (subset.GetLayers() == nullptr) continue;
      for (const cMaterialLayer& layer : subset.GetLayers()->GetLayers()) data.textures += Upload(layer.GetTexture());
    }
    if (cDirectXShaderEffect* effect = mesh->GetEffect()) {
      data.programs += effect->NextPass() ? 1 : 0;
      effect->EndPass();
    }
  }
  for (cGameObject* child : object.GetChildren()) PrepareToDraw(*child, data);
}

// The engine started as in the game's cycle and an empty frame shown, then the logo that shows
// first (the last record) is built from its scene with its record's texture, its textures are
// uploaded and its effects' GL programs built: the data the first logo frame cannot do without,
// and nothing else.
int LogoDataCycle(cStartupInfo* startupInfo) {
  cStepClock& clock = *gClock;
  if (!StartEngine(startupInfo, clock)) return 1;
  GetGameScene();
  GetTextManager();
  cGameStartup::RegisterObjectKinds();
  StartSoundAndSources();
  std::vector<LogoRecord> logos;
  GetKDXFeatures()->BuildLogoList(logos);
  if (logos.empty()) return 1;
  // An empty frame first, as the game's first frame is: its clear and present are the work the
  // reference's first frame stands for, not the logo's.
  GetGraphics()->BeginFrame();
  GetGraphics()->EndFrame();
  glFinish();
  clock.Mark("engine started (scene, sound and data sources), an empty frame shown");
  cGameWindow logo(logos.back().name, nullptr);
  if (!logo.LoadScene(logos.back().name)) return 1;
  cTextureResourceRef texture;
  if (!logos.back().texture.empty()) texture.Assign(logos.back().texture);
  cDrawData data{.textures = texture ? Upload(texture->GetTexture()) : 0};
  PrepareToDraw(logo, data);
  glFinish();
  clock.Mark("the first logo's scene, meshes, effects and textures (read, decoded, uploaded, programs built)");
  return data.textures > 0 && data.programs > 0 && clock.Write() ? 0 : 1;
}

// --- The measurement -------------------------------------------------------------------------------

// One run of a cycle: the milliseconds from its spawn to the end of each step, in order.
struct cCycleRun {
  std::vector<std::pair<std::string, double>> steps;
};

// Runs the program to its end with its output discarded; the time in milliseconds, or a
// negative time when it could not start or failed. The spawn's clock goes to start.
double TimeProcess(const std::vector<std::string>& arguments, int64_t* start = nullptr) {
  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  const int64_t spawnedAt = Now();
  if (start != nullptr) *start = spawnedAt;
  pid_t child = 0;
  const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return -1.0;
  int status = 0;
  if (waitpid(child, &status, 0) != child) return -1.0;
  const int64_t end = Now();
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1.0;
  return double(end - spawnedAt) * 1e-6;
}

// Runs a cycle of this program and reads its report; false when it failed.
bool RunCycle(std::vector<std::string> arguments, const std::string& report, cCycleRun& run) {
  arguments.push_back(report);
  int64_t start = 0;
  if (TimeProcess(arguments, &start) < 0) return false;
  std::ifstream file(report);
  run.steps.clear();
  int64_t time = 0;
  std::string step;
  while (file >> time && std::getline(file >> std::ws, step)) run.steps.emplace_back(step, double(time - start) * 1e-6);
  return !run.steps.empty();
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const size_t middle = values.size() / 2;
  return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2.0;
}

// Per step of the cycle's runs (all runs pass the same steps): the median of its end and of its
// own length.
void PrintSteps(const std::vector<cCycleRun>& runs) {
  for (size_t step = 0; step < runs.front().steps.size(); ++step) {
    std::vector<double> ends, lengths;
    for (const cCycleRun& run : runs) {
      if (step >= run.steps.size()) continue;
      ends.push_back(run.steps[step].second);
      lengths.push_back(run.steps[step].second - (step > 0 ? run.steps[step - 1].second : 0.0));
    }
    std::printf("  %-48s %8.1f ms   ends at %8.1f ms\n", runs.front().steps[step].first.c_str(), Median(lengths),
                Median(ends));
  }
}

// The length of a run's last step.
double LastStepLength(const cCycleRun& run) {
  const size_t count = run.steps.size();
  return count < 2 ? 0.0 : run.steps[count - 1].second - run.steps[count - 2].second;
}

double MedianEnd(const std::vector<cCycleRun>& runs) {
  std::vector<double> ends;
  for (const cCycleRun& run : runs) ends.push_back(run.steps.back().second);
  return Median(ends);
}

// A fresh working folder with a data folder (which keeps the smoke program's working folder
// there) and its own per-user data (with the game's configuration) and lock folders.
std::filesystem::path MakeWorkingFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "bench_startup_XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) return {};
  const std::filesystem::path folder = pattern;
  std::filesystem::create_directories(folder / "data");
  if (!game_run::SetUpHeadless(folder / "user", kSettings.shortName)) return {};
  setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
  return folder;
}

struct cOptions {
  std::string smoke;
  std::string demo;
  int runs = kDefaultRuns;
};

cOptions ReadOptions(int argc, char** argv) {
  cOptions options;
  for (int index = 1; index < argc; ++index) {
    if (std::strcmp(argv[index], "-runs") == 0 && index + 1 < argc) {
      options.runs = std::max(1, std::atoi(argv[++index]));
    } else if (std::strcmp(argv[index], "-demo") == 0 && index + 1 < argc) {
      options.demo = argv[++index];
    } else {
      options.smoke = argv[index];
    }
  }
  const std::filesystem::path beside = std::filesystem::read_symlink("/proc/self/exe").parent_path();
  if (options.smoke.empty()) options.smoke = (beside / "engine_smoke").string();
  if (options.demo.empty()) options.demo = (beside / "demo").string();
  options.smoke = std::filesystem::absolute(options.smoke).string();
  options.demo = std::filesystem::absolute(options.demo).string();
  return options;
}

std::string MachineLoad() {
  std::ifstream file("/proc/loadavg");
  std::string one, five;
  file >> one >> five;
  return one + " (1 min), " + five + " (5 min), " + std::to_string(sysconf(_SC_NPROCESSORS_ONLN)) + " cores";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], kReferenceSwitch) == 0) {
    cStepClock clock(argv[2]);
    return RunReferenceCycle(clock);
  }
  const bool gameCycle = argc == 4 && std::strcmp(argv[1], kGameSwitch) == 0;
  if (gameCycle || (argc == 4 && std::strcmp(argv[1], kLogoDataSwitch) == 0)) {
    cStepClock clock(argv[3]);
    clock.Mark("main (libraries loaded, static set-up)");
    std::filesystem::current_path(argv[2]);
    gClock = &clock;
    return RunProcessEntry(nullptr, "", SW_SHOWNORMAL, gameCycle ? &GameCycle : &LogoDataCycle);
  }

  const cOptions options = ReadOptions(argc, argv);
  if (!std::filesystem::exists(options.smoke) || !std::filesystem::is_directory(options.demo + "/data")) {
    std::fprintf(stderr, "no smoke program at %s or no demo data in %s\n", options.smoke.c_str(), options.demo.c_str());
    return 1;
  }
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("ALSOFT_DRIVERS", "null", 0);
  const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  const std::filesystem::path folder = MakeWorkingFolder();
  if (folder.empty() || chdir(folder.c_str()) != 0) {
    std::fprintf(stderr, "no working folder\n");
    return 1;
  }
  const std::string report = (folder / "report.txt").string();
  const std::string loadBefore = MachineLoad();

  // Interleaved, so all meet the same load.
  std::vector<cCycleRun> reference, game;
  std::vector<double> referenceWhole, smokeWhole, logoData;
  const char* failed = nullptr;
  for (int run = 0; run < options.runs && failed == nullptr; ++run) {
    cCycleRun referenceRun, gameRun, logoDataRun;
    auto runReference = [&] {
      const int64_t referenceStart = Now();
      if (!RunCycle({self, kReferenceSwitch}, report, referenceRun)) failed = "reference";
      referenceWhole.push_back(double(Now() - referenceStart) * 1e-6);
    };
    auto runGame = [&] {
      if (!RunCycle({self, kGameSwitch, options.demo}, report, gameRun)) failed = "game";
    };
    // Each goes first in every other run, so neither always starts just as the other's process
    // ends.
    if (run % 2 == 0) {
      runReference();
      if (failed == nullptr) runGame();
    } else {
      runGame();
      if (failed == nullptr) runReference();
    }
    if (failed == nullptr && !RunCycle({self, kLogoDataSwitch, options.demo}, report, logoDataRun)) {
      failed = "logo data";
    }
    smokeWhole.push_back(TimeProcess({options.smoke, "-frames", "1"}));
    if (failed == nullptr && smokeWhole.back() < 0) failed = "smoke program";
    reference.push_back(referenceRun);
    game.push_back(gameRun);
    if (failed == nullptr) logoData.push_back(LastStepLength(logoDataRun));
  }
  std::filesystem::remove_all(folder);
  if (failed != nullptr) {
    std::fprintf(stderr, "a run failed (%s)\n", failed);
    return 1;
  }

  const double referenceFirst = MedianEnd(reference), gameFirst = MedianEnd(game);
  std::printf("runs: %d each; machine load before %s, after %s\n", options.runs, loadBefore.c_str(),
              MachineLoad().c_str());
  std::printf("reference SDL2 + GL program, process start to its first frame: median %8.1f ms\n", referenceFirst);
  PrintSteps(reference);
  std::printf("game, process start to the first logo frame: median %8.1f ms   ratio %.2f\n", gameFirst,
              gameFirst / referenceFirst);
  PrintSteps(game);
  const double logoLoad = Median(logoData);
  std::printf("the first logo's data alone (read, decoded, uploaded, programs built): median %8.1f ms\n", logoLoad);
  const double allowed = kGoalFactor * (referenceFirst + logoLoad);
  std::printf("goal: first logo frame %.1f ms within %.1f x (reference first frame %.1f ms + logo data %.1f ms) = "
              "%.1f ms: ratio %.2f, %s\n",
              gameFirst, kGoalFactor, referenceFirst, logoLoad, allowed, gameFirst / (referenceFirst + logoLoad),
              gameFirst <= allowed ? "met" : "not met");
  std::printf("whole runs: reference %8.1f ms, engine_smoke -frames 1 %8.1f ms, ratio %.2f\n", Median(referenceWhole),
              Median(smokeWhole), Median(smokeWhole) / Median(referenceWhole));
  return 0;
}
