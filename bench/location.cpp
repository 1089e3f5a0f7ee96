// The demo's busiest location in play: the game started as its entry starts it, headless, over
// the demo data; "location1" built by the location loader and opened with the game panel, then
// again in two variants made from it with 10 and 100 times its objects. For each it prints the
// load time (to the form attached, to the location ready), the CPU time of a frame, the draws
// the device counted and the GL draws it made, and the render's CPU and wall time beside a plain
// OpenGL loop that replays the frame's own GL calls (same textures, vertices, states, clears and
// present, one draw per draw) on the same context, after checking that the replay's picture is
// the frame's to the pixel.
//
// Usage: bench_location [demo data folder, default: "demo" beside the program]
// Each location runs in a process of its own (the program starts itself with "--measure").

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "GameRun.h"
#include "PlainGl.h"
#include "cFrameCapture.h"
#include "cFrameReplay.h"
#include "platform/render/cRenderDevice.h"
#include "platform/window/WindowMessages.h"
#include "source/core/cThread.h"
#include "source/directx/GraphicsGlobals.h"
#include "source/directx/cDirectXGraphics.h"
#include "source/impl/cGameScene.h"
#include "source/resource/cTextManager.h"
#include "source/windows/EngineStartup.h"
#include "source/windows/cGameWindow.h"
#include "source/windows/cProfileManager.h"
#include "sources/cGameApp.h"
#include "sources/cGamePanel.h"
#include "sources/cGameStartup.h"
#include "sources/cLocationForm.h"
#include "sources/cLocationLoader.h"
#include "sources/win32/ProcessEntry.h"

extern char** environ;

namespace {

constexpr const char* kLocation = "location1";
constexpr const char* kIspyPage = "ispy_page1";
constexpr const char* kMeasureSwitch = "--measure";
constexpr int kRounds = 10;
constexpr int kFramesPerRound = 60;
constexpr float kFrameStep = 1.0f / 60;
constexpr double kTimeout = 120;
constexpr int kMultipliers[] = {1, 10, 100};

const cEngineSettings kSettings{.shortName = "bench_location", .windowClass = "bench_location",
                                .title = "bench_location", .designWidth = 1024, .designHeight = 768,
                                .vertexShaderVersion = 0x200, .pixelShaderVersion = 0x200};

struct cFrameFigures {
  double cpu = 0;         // milliseconds of the thread's CPU: update and render
  double renderCpu = 0;   // milliseconds of the thread's CPU: the render alone
  double renderWall = 0;  // wall milliseconds of the render, the GPU's work finished
};

double Percentile(std::vector<double> values, double fraction) {
  std::sort(values.begin(), values.end());
  return values[std::min(values.size() - 1, size_t(fraction * double(values.size())))];
}

// The lowest and highest ratio of the engine's median to the replay's over the rounds, each round
// on its own: the machine's noise, against which a difference between two runs is weighed.
std::pair<double, double> RoundRatioRange(const std::vector<double>& engine, const std::vector<double>& replay) {
  double lowest = HUGE_VAL, highest = 0;
  for (size_t first = 0; first + kFramesPerRound <= std::min(engine.size(), replay.size()); first += kFramesPerRound) {
    const auto round = [&](const std::vector<double>& values) {
      return std::vector<double>(values.begin() + first, values.begin() + first + kFramesPerRound);
    };
    const double ratio = Percentile(round(engine), 0.5) / Percentile(round(replay), 0.5);
    lowest = std::min(lowest, ratio), highest = std::max(highest, ratio);
  }
  return {lowest, highest};
}

cFrameFigures RunFrame(cGameApp& app) {
  cFrameFigures figures;
  const double cpu = plain_gl::ThreadSeconds();
  app.Update(kFrameStep);
  glFinish();
  const double renderCpu = plain_gl::ThreadSeconds(), renderWall = plain_gl::WallSeconds();
  app.Render();
  glFinish();
  figures.renderWall = (plain_gl::WallSeconds() - renderWall) * 1000;
  const double end = plain_gl::ThreadSeconds();
  figures.renderCpu = (end - renderCpu) * 1000;
  figures.cpu = (end - cpu) * 1000;
  return figures;
}

// Frames until the condition holds; false after kTimeout seconds of wall time.
bool RunUntil(cGameApp& app, const std::function<bool()>& condition) {
  const double end = plain_gl::WallSeconds() + kTimeout;
  while (!condition()) {
    if (plain_gl::WallSeconds() > end) return false;
    RunFrame(app);
  }
  return true;
}

bool Working(const cGameWindow* window) { return window != nullptr && window->GetState() == cGameWindow::kWorking; }

int CountDrawnObjects(cGameObject& object) {
  if (!object.IsVisible()) return 0;
  int count = object.GetModel() != nullptr ? 1 : 0;
  for (cGameObject* child : object.GetChildren()) count += CountDrawnObjects(*child);
  return count;
}

// --- Opening the location ----------------------------------------------------------------------

struct cLoadFigures {
  double attached = 0;  // loader start to the form attached to the scene
  double ready = 0;     // loader start to the location and the panel opened and working
};

// The location built and opened with the panel; false when a step does not come.
bool OpenLocation(cGameApp& app, cLoadFigures& load) {
  if (!RunUntil(app, [&] { return Working(app.GetMenuHolder().GetForm()); })) {
    std::fprintf(stderr, "the main menu never came\n");
    return false;
  }
  cGameWindow* menu = app.GetMenuHolder().GetForm();
  menu->Close();
  const double start = plain_gl::WallSeconds();
  cLocationLoader::Start(kLocation, false);
  if (!RunUntil(app, [] { return locationToOpen.load() != nullptr; })) {
    std::fprintf(stderr, "%s was never attached\n", kLocation);
    return false;
  }
  load.attached = (plain_gl::WallSeconds() - start) * 1000;
  cLocationForm* location = locationToOpen.load();
  location->Open();
  // The demo's scenario does not show the panel yet: the bench shows it as that command would.
  location->ShowPanel(true);
  if (!RunUntil(app, [&] { return Working(location) && Working(GetGamePanel()) && !menu->IsVisible(); })) {
    std::fprintf(stderr, "%s or the panel never opened\n", kLocation);
    return false;
  }
  load.ready = (plain_gl::WallSeconds() - start) * 1000;
  // The hidden-object round's page opens, as the round does, once the scenario has posted it.
  if (!RunUntil(app, [] { return GetGameScene()->GetRoot()->FindChildRecursive(kIspyPage) != nullptr; })) {
    std::fprintf(stderr, "%s has no page %s\n", kLocation, kIspyPage);
  } else {
    location->SetIspyOpen(kIspyPage, true);
  }
  // The page turn, the panel's appearance and the page's fade settle.
  for (int frame = 0; frame < 60; ++frame) RunFrame(app);
  return true;
}

// --- The frame and its replay ------------------------------------------------------------------

struct cCaptureFigures {
  int deviceDraws = 0, deviceTriangles = 0;  // the frame statistics' counts
  int textureChanges = 0;                    // draws whose texture is not the last draw's
  int replayDraws = 0;                       // a quad batch's quads each drawn alone
  size_t distinctTextures = 0;
  size_t differingPixels = 0, pixels = 0;
};

// The texture changes the draw order makes, and the textures drawn.
void CountTextures(const frame_capture::cFrameCapture& capture, cCaptureFigures& figures) {
  std::set<GLint> textures;
  GLint last = -1;
  for (const frame_capture::cCapturedCall& call : capture.Calls()) {
    if (call.kind != cDrawObserver::cCall::eKind::DrawArrays && call.kind != cDrawObserver::cCall::eKind::DrawElements) {
      continue;
    }
    ++figures.replayDraws;
    const GLint texture = call.uniforms.textured ? call.sampling.texture : 0;
    figures.textureChanges += texture != last;
    last = texture;
    if (texture != 0) textures.insert(texture);
  }
  figures.distinctTextures = textures.size();
}

// The back buffer the frame presented: its framebuffer and texture, or none.
const frame_capture::cCapturedCall* PresentCall(const frame_capture::cFrameCapture& capture) {
  for (const frame_capture::cCapturedCall& call : capture.Calls()) {
    if (call.kind == cDrawObserver::cCall::eKind::Present) return &call;
  }
  return nullptr;
}

size_t CountDifferences(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
  if (a.size() != b.size()) return std::max(a.size(), b.size()) / 4;
  size_t differing = 0;
  for (size_t pixel = 0; pixel + 4 <= a.size(); pixel += 4) differing += std::memcmp(&a[pixel], &b[pixel], 4) != 0;
  return differing;
}

int Measure(cGameApp& app, int multiplier) {
  cLoadFigures load;
  if (!OpenLocation(app, load)) return 1;
  const bool page = ispyPageOpen;

  // One frame captured as it is drawn; the picture it presented kept.
  frame_capture::cFrameCapture capture;
  cRenderDevice& device = *GetDevice();
  device.SetDrawObserver(&capture);
  RunFrame(app);
  device.SetDrawObserver(nullptr);
  cCaptureFigures figures{.deviceDraws = FrameDrawCallCount, .deviceTriangles = FrameTriangleCount};
  CountTextures(capture, figures);
  const frame_capture::cCapturedCall* present = PresentCall(capture);
  if (present == nullptr || !capture.Targets().contains(present->readFramebuffer)) {
    std::fprintf(stderr, "the frame presented no back buffer\n");
    return 1;
  }
  const frame_capture::cTarget& backBuffer = capture.Targets().at(present->readFramebuffer);
  const std::vector<uint8_t> picture =
      frame_capture::cFrameReplay::ReadTexture(GLuint(backBuffer.texture), backBuffer.width, backBuffer.height);

  std::vector<double> cpu, renderCpu, renderWall, replayCpu, replayWall;
  {
    frame_capture::cFrameReplay replay(capture);
    replay.Frame();
    glFinish();
    figures.differingPixels = CountDifferences(picture, replay.ReadTarget(present->readFramebuffer));
    figures.pixels = picture.size() / 4;
    // The two take turns, so both meet the same load.
    for (int round = 0; round < kRounds; ++round) {
      device.ForgetGlState();
      for (int frame = 0; frame < kFramesPerRound; ++frame) {
        const cFrameFigures engine = RunFrame(app);
        cpu.push_back(engine.cpu);
        renderCpu.push_back(engine.renderCpu);
        renderWall.push_back(engine.renderWall);
      }
      for (int frame = 0; frame < kFramesPerRound; ++frame) {
        const double threadStart = plain_gl::ThreadSeconds(), wallStart = plain_gl::WallSeconds();
        replay.Frame();
        glFinish();
        replayWall.push_back((plain_gl::WallSeconds() - wallStart) * 1000);
        replayCpu.push_back((plain_gl::ThreadSeconds() - threadStart) * 1000);
      }
    }
  }
  // The replay changed GL behind the device's back.
  device.ForgetGlState();

  const double engineCpu = Percentile(renderCpu, 0.5), plainCpu = Percentile(replayCpu, 0.5);
  const double engineWall = Percentile(renderWall, 0.5), plainWall = Percentile(replayWall, 0.5);
  std::printf("%s x%d with the game panel%s: %d objects drawn, %d frames each side\n", kLocation, multiplier,
              page ? " and its hidden-object page" : " (no hidden-object page)",
              CountDrawnObjects(*GetGameScene()->GetRoot()), kRounds * kFramesPerRound);
  std::printf("  load: attached %8.1f ms   ready (location and panel working) %8.1f ms\n", load.attached, load.ready);
  std::printf("  frame CPU (update and render): median %8.3f ms   95th percentile %8.3f ms\n", Percentile(cpu, 0.5),
              Percentile(cpu, 0.95));
  std::printf("  per frame: device counts %d draw calls, %d triangles; %d GL draws made for %d texture changes in "
              "draw order (%zu textures); the replay makes %d, one per object of a batch (%d it cannot make)\n",
              figures.deviceDraws, figures.deviceTriangles, capture.Draws() + capture.LeftOut(), figures.textureChanges,
              figures.distinctTextures, figures.replayDraws, capture.LeftOut());
  if (figures.differingPixels == 0) {
    std::printf("  replay picture: identical to the frame's (%zu pixels)\n", figures.pixels);
  } else {
    std::printf("  replay picture: DIFFERS in %zu of %zu pixels\n", figures.differingPixels, figures.pixels);
  }
  const auto [cpuLowest, cpuHighest] = RoundRatioRange(renderCpu, replayCpu);
  const auto [wallLowest, wallHighest] = RoundRatioRange(renderWall, replayWall);
  std::printf("  render CPU (thread):        engine %8.3f ms   replay %8.3f ms   ratio %.2fx (rounds %.2f-%.2fx)\n",
              engineCpu, plainCpu, engineCpu / plainCpu, cpuLowest, cpuHighest);
  std::printf("  render wall (GPU finished): engine %8.3f ms   replay %8.3f ms   ratio %.2fx (rounds %.2f-%.2fx)\n",
              engineWall, plainWall, engineWall / plainWall, wallLowest, wallHighest);
  std::fflush(stdout);
  return figures.differingPixels == 0 && capture.LeftOut() == 0 ? 0 : 2;
}

int gMultiplier = 1;

int BenchMain(cStartupInfo* startupInfo) {
  if (!StartEngineServices(*startupInfo, kSettings)) {
    std::fprintf(stderr, "the engine did not start\n");
    return 1;
  }
  cGameStartup startup;
  startup.StartProfiles();
  // A player of its own, so the main menu asks no name.
  GetProfileManager()->Create(u"bench");
  GetProfileManager()->Select(u"bench");
  GetGameScene();
  GetTextManager();
  startup.RegisterObjectKinds();
  StartSoundAndSources();
  startup.Start();
  const int result = Measure(*startup.GetApp(), gMultiplier);
  // The location saves the player's progress as it goes: it goes now, while the per-user folder
  // is there (left in the scene, it would go with the scene at the process's exit, after main has
  // removed the folder).
  delete topLocation.load();
  cThread::StopAllThreads();
  startup.Finish();
  return result;
}

// One location's measurement in this process: the game over the demo folder.
int MeasureIn(const std::filesystem::path& demo) {
  char user[] = "/tmp/bench_location_XXXXXX";
  if (mkdtemp(user) == nullptr || !game_run::SetUpHeadless(user, kSettings.shortName)) return 1;
  std::filesystem::current_path(demo);
  const int result = RunProcessEntry(nullptr, "", SW_SHOWNORMAL, &BenchMain);
  std::filesystem::remove_all(user);
  return result;
}

// --- The variants --------------------------------------------------------------------------------

// The element line with its name given a suffix, its hidden-object mark dropped (the round keeps
// its own candidates), shown from the start and its place moved by (dx, dy).
std::string CopyOfElement(std::string line, const std::string& suffix, int dx, int dy) {
  const size_t name = line.find("name=\"");
  if (name != std::string::npos) line.insert(line.find('"', name + 6), suffix);
  for (const char* mark : {" ispy=\"true\"", " tooltip=\"true\""}) {
    const size_t at = line.find(mark);
    if (at != std::string::npos) line.erase(at, std::strlen(mark));
  }
  // Shown from the start, as the scene shows the objects it marks so.
  line.insert(line.find(' ', line.find('<')), " tooltip=\"true\"");
  const size_t local = line.find("local=\"");
  if (local == std::string::npos) return line;
  const size_t begin = local + 7, end = line.find('"', begin);
  std::istringstream numbers(line.substr(begin, end - begin));
  std::vector<float> values;
  for (float value = 0; numbers >> value;) values.push_back(value);
  if (values.size() != 12) return line;
  values[9] += float(dx), values[10] += float(dy);
  std::ostringstream moved;
  for (size_t i = 0; i < values.size(); ++i) moved << (i > 0 ? " " : "") << values[i];
  return line.replace(begin, end - begin, moved.str());
}

// location1's single-line objects (its backdrop, marked ignore, apart) repeated to multiplier
// times, each copy under a name of its own and a little apart; false when the scene is not found.
bool MultiplyLocation(const std::filesystem::path& scenes, int multiplier) {
  std::ifstream in(scenes);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  const std::string opening = std::string("<resource name=\"") + kLocation + "\"";
  auto first = std::find_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(opening) != l.npos; });
  if (first == lines.end()) return false;
  auto last = std::find_if(first, lines.end(), [](const std::string& l) { return l.find("</resource>") != l.npos; });
  if (last == lines.end()) return false;
  std::vector<std::string> copies;
  for (auto line = first + 1; line != last; ++line) {
    const bool single = line->starts_with("    <geometry ") && line->ends_with("/>");
    if (!single || line->find("ignore=\"true\"") != std::string::npos) continue;
    for (int copy = 1; copy < multiplier; ++copy) {
      const int n = int(copies.size());
      copies.push_back(CopyOfElement(*line, "_copy" + std::to_string(copy), (n * 37) % 201 - 100, (n * 53) % 161 - 80));
    }
  }
  lines.insert(last, copies.begin(), copies.end());
  std::ofstream out(scenes, std::ios::trunc);
  for (const std::string& line : lines) out << line << '\n';
  return bool(out);
}

// A copy of the demo folder whose location1 has multiplier times its objects; empty on failure.
std::filesystem::path MakeVariant(const std::filesystem::path& demo, int multiplier) {
  char folder[] = "/tmp/bench_location_variant_XXXXXX";
  if (mkdtemp(folder) == nullptr) return {};
  std::error_code error;
  std::filesystem::copy(demo, folder, std::filesystem::copy_options::recursive, error);
  if (error || !MultiplyLocation(std::filesystem::path(folder) / "data" / "scenes" / "locations.resource", multiplier)) {
    std::filesystem::remove_all(folder, error);
    return {};
  }
  return folder;
}

// Runs this program on one folder; its exit code, or -1 when it did not run.
int RunMeasurement(const std::filesystem::path& demo, int multiplier) {
  const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  const std::string folder = demo.string(), times = std::to_string(multiplier);
  char* argv[] = {const_cast<char*>(self.c_str()), const_cast<char*>(kMeasureSwitch), const_cast<char*>(folder.c_str()),
                  const_cast<char*>(times.c_str()), nullptr};
  pid_t child = 0;
  if (posix_spawn(&child, argv[0], nullptr, nullptr, argv, environ) != 0) return -1;
  int status = 0;
  if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::strcmp(argv[1], kMeasureSwitch) == 0) {
    gMultiplier = std::max(1, std::atoi(argv[3]));
    return MeasureIn(std::filesystem::absolute(argv[2]));
  }
  const std::filesystem::path demo = std::filesystem::absolute(
      argc > 1 ? std::filesystem::path(argv[1]) : std::filesystem::path(argv[0]).parent_path() / "demo");
  if (!std::filesystem::is_directory(demo / "data")) {
    std::fprintf(stderr, "no demo data in %s (build the target demo_data)\n", demo.c_str());
    return 1;
  }
  int worst = 0;
  for (int multiplier : kMultipliers) {
    const std::filesystem::path folder = multiplier == 1 ? demo : MakeVariant(demo, multiplier);
    if (folder.empty()) {
      std::fprintf(stderr, "no variant of %s with %dx its objects\n", kLocation, multiplier);
      return 1;
    }
    const int result = RunMeasurement(folder, multiplier);
    if (multiplier != 1) std::filesystem::remove_all(folder);
    if (result < 0 || result == 1) {
      std::fprintf(stderr, "the measurement of %s x%d failed\n", kLocation, multiplier);
      return 1;
    }
    worst = std::max(worst, result);
  }
  return worst;
}
