// The demo's busiest location in play: the game started as its entry starts it, headless, over
// the demo data; "location1" built by the location loader and opened with the game panel. Prints
// the load time (the loader's start to the form attached to the scene), the median and 95th
// percentile CPU time of a frame (update and render) over 600 frames, the draw calls and
// triangles of a frame, and the frame's draw time against the same textured quads (one per
// visible object with a model, over its screen box, each with a texture of its own) drawn by a
// plain OpenGL loop with one draw per texture on the same context.
//
// Usage: bench_location [demo data folder, default: "demo" beside the program]

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "PlainGl.h"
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

namespace {

constexpr const char* kLocation = "location1";
constexpr const char* kIspyPage = "ispy_page1";
constexpr int kFrames = 600;
constexpr float kFrameStep = 1.0f / 60;
constexpr double kTimeout = 120;
constexpr float kScreenWidth = 1024, kScreenHeight = 768;

const cEngineSettings kSettings{.shortName = "bench_location", .windowClass = "bench_location",
                                .title = "bench_location", .designWidth = 1024, .designHeight = 768,
                                .vertexShaderVersion = 0x200, .pixelShaderVersion = 0x200};

struct cFrameFigures {
  double cpu = 0;   // milliseconds of the thread's CPU: update and render
  double draw = 0;  // wall milliseconds of the render, the GPU's work finished
  int drawCalls = 0;
  int triangles = 0;
};

double Percentile(std::vector<double> values, double fraction) {
  std::sort(values.begin(), values.end());
  return values[std::min(values.size() - 1, size_t(fraction * double(values.size())))];
}

cFrameFigures RunFrame(cGameApp& app) {
  cFrameFigures figures;
  const double cpu = plain_gl::ThreadSeconds();
  app.Update(kFrameStep);
  const double wall = plain_gl::WallSeconds();
  app.Render();
  glFinish();
  figures.draw = (plain_gl::WallSeconds() - wall) * 1000;
  figures.cpu = (plain_gl::ThreadSeconds() - cpu) * 1000;
  figures.drawCalls = FrameDrawCallCount;
  figures.triangles = FrameTriangleCount;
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

// --- The plain OpenGL loop -------------------------------------------------------------------

struct cQuad {
  float left, bottom, right, top;  // world units of the design screen, y up
};

// Every visible object with a model, over its world box clipped to the screen.
void CollectQuads(cGameObject& object, std::vector<cQuad>& quads) {
  if (!object.IsVisible()) return;
  if (object.GetModel() != nullptr) {
    object.UpdateWorldBounds();
    const cAABB& box = object.GetWorldBox();
    const cQuad quad{std::max(box.min.x, 0.0f), std::max(box.min.y, 0.0f), std::min(box.max.x, kScreenWidth),
                     std::min(box.max.y, kScreenHeight)};
    if (quad.right > quad.left && quad.top > quad.bottom) quads.push_back(quad);
  }
  for (cGameObject* child : object.GetChildren()) CollectQuads(*child, quads);
}

class cPlainQuads {
 public:
  using cVertex = plain_gl::cVertex;

  explicit cPlainQuads(const std::vector<cQuad>& quads) : mQuads(GLsizei(quads.size())) {
    D3DXMATRIX projection;
    D3DXMatrixOrthoOffCenterLH(&projection, 0, kScreenWidth, 0, kScreenHeight, 0, 1);
    mProgram = plain_gl::MakeTexturedProgram(&projection.m[0][0]);
    std::vector<cVertex> vertices;
    std::vector<uint16_t> indices;
    for (const cQuad& quad : quads) {
      const auto base = uint16_t(vertices.size());
      vertices.push_back({quad.left, quad.bottom, 0.5f, 0xFFFFFFFFu, 0, 1});
      vertices.push_back({quad.right, quad.bottom, 0.5f, 0xFFFFFFFFu, 1, 1});
      vertices.push_back({quad.right, quad.top, 0.5f, 0xFFFFFFFFu, 1, 0});
      vertices.push_back({quad.left, quad.top, 0.5f, 0xFFFFFFFFu, 0, 0});
      for (uint16_t corner : {0, 1, 2, 2, 3, 0}) indices.push_back(uint16_t(base + corner));
    }
    glGenVertexArrays(1, &mVertexArray);
    glBindVertexArray(mVertexArray);
    glGenBuffers(2, mBuffers);
    glBindBuffer(GL_ARRAY_BUFFER, mBuffers[0]);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(cVertex)), vertices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mBuffers[1]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(uint16_t)), indices.data(),
                 GL_STATIC_DRAW);
    plain_gl::DescribeVertices();
    for (const cQuad& quad : quads) mTextures.push_back(MakeTexture(quad));
    glGenTextures(1, &mTarget);
    glBindTexture(GL_TEXTURE_2D, mTarget);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, GLsizei(kScreenWidth), GLsizei(kScreenHeight), 0, GL_BGRA,
                 GL_UNSIGNED_BYTE, nullptr);
    glGenFramebuffers(1, &mFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, mFramebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, mTarget, 0);
  }
  ~cPlainQuads() {
    glDeleteFramebuffers(1, &mFramebuffer);
    glDeleteTextures(1, &mTarget);
    glDeleteTextures(GLsizei(mTextures.size()), mTextures.data());
    glDeleteBuffers(2, mBuffers);
    glDeleteVertexArrays(1, &mVertexArray);
    glDeleteProgram(mProgram);
  }
  cPlainQuads(const cPlainQuads&) = delete;
  cPlainQuads& operator=(const cPlainQuads&) = delete;

  // The whole state set once, then one draw per texture; wall milliseconds with the GPU's work
  // finished.
  double Frame() {
    const double wall = plain_gl::WallSeconds();
    plain_gl::BeginFrame(mFramebuffer, GLsizei(kScreenWidth), GLsizei(kScreenHeight), 0, mProgram, mVertexArray);
    for (GLsizei quad = 0; quad < mQuads; ++quad) {
      glBindTexture(GL_TEXTURE_2D, mTextures[size_t(quad)]);
      glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_SHORT, reinterpret_cast<const void*>(uintptr_t(quad) * 12));
    }
    glFinish();
    return (plain_gl::WallSeconds() - wall) * 1000;
  }

 private:
  // A texture of the quad's own size, one texel per world unit as the demo's labels have.
  static GLuint MakeTexture(const cQuad& quad) {
    const auto width = GLsizei(std::max(1.0f, quad.right - quad.left));
    const auto height = GLsizei(std::max(1.0f, quad.top - quad.bottom));
    std::vector<uint32_t> texels(size_t(width) * size_t(height));
    for (size_t i = 0; i < texels.size(); ++i) texels[i] = 0xFF000000u | uint32_t(i * 2654435761u >> 8);
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_BGRA, GL_UNSIGNED_BYTE, texels.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return texture;
  }

  GLsizei mQuads;
  GLuint mProgram = 0, mVertexArray = 0, mFramebuffer = 0, mTarget = 0;
  GLuint mBuffers[2] = {};
  std::vector<GLuint> mTextures;
};

// --- The measurement ---------------------------------------------------------------------------

// The location built and opened with the panel; false when a step does not come.
bool OpenLocation(cGameApp& app, double& loadMilliseconds) {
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
  loadMilliseconds = (plain_gl::WallSeconds() - start) * 1000;
  cLocationForm* location = locationToOpen.load();
  location->Open();
  // The demo's scenario does not show the panel yet: the bench shows it as that command would.
  location->ShowPanel(true);
  if (!RunUntil(app, [&] { return Working(location) && Working(GetGamePanel()) && !menu->IsVisible(); })) {
    std::fprintf(stderr, "%s or the panel never opened\n", kLocation);
    return false;
  }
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

int Measure(cGameApp& app) {
  double loadMilliseconds = 0;
  if (!OpenLocation(app, loadMilliseconds)) return 1;
  const bool page = ispyPageOpen;
  std::vector<double> cpu, draw;
  cFrameFigures last;
  for (int frame = 0; frame < kFrames; ++frame) {
    last = RunFrame(app);
    cpu.push_back(last.cpu);
    draw.push_back(last.draw);
  }
  std::vector<cQuad> quads;
  CollectQuads(*GetGameScene()->GetRoot(), quads);
  std::vector<double> plain;
  {
    cPlainQuads reference(quads);
    for (int frame = 0; frame < kFrames; ++frame) plain.push_back(reference.Frame());
  }
  // The plain loop changed GL behind the device's back.
  GetDevice()->ForgetGlState();

  const double drawMedian = Percentile(draw, 0.5), plainMedian = Percentile(plain, 0.5);
  std::printf("%s with the game panel%s, %d frames of %.4f s\n", kLocation,
              page ? " and its hidden-object page" : " (no hidden-object page in this build)", kFrames, kFrameStep);
  std::printf("load (loader start to attached form)  %10.1f ms\n", loadMilliseconds);
  std::printf("frame CPU (update and render)  median %8.3f ms   95th percentile %8.3f ms\n", Percentile(cpu, 0.5),
              Percentile(cpu, 0.95));
  std::printf("per frame: %d draw calls, %d triangles\n", last.drawCalls, last.triangles);
  std::printf("draw (wall, GPU finished)      median %8.3f ms   plain loop (%zu quads) %8.3f ms   ratio %.2fx\n",
              drawMedian, quads.size(), plainMedian, drawMedian / plainMedian);
  return 0;
}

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
  const int result = Measure(*startup.GetApp());
  // The location saves the player's progress as it goes: it goes now, while the per-user folder
  // is there (left in the scene, it would go with the scene at the process's exit, after main has
  // removed the folder).
  delete topLocation.load();
  cThread::StopAllThreads();
  startup.Finish();
  return result;
}

// A configuration of the bench's own, so that the start finds one: a missing one is logged as
// an error, as at a player's first start.
bool WriteConfiguration(const std::filesystem::path& userFolder) {
  const std::filesystem::path folder = userFolder / GetCompanyFolderName() / kSettings.shortName;
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  std::ofstream file(folder / (kSettings.shortName + ".xml"));
  file << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<config>\n\t<config>\n\t</config>\n</config>\n";
  return bool(file);
}

}  // namespace

int main(int argc, char** argv) {
  const std::filesystem::path demo =
      argc > 1 ? std::filesystem::path(argv[1]) : std::filesystem::path(argv[0]).parent_path() / "demo";
  if (!std::filesystem::is_directory(demo / "data")) {
    std::fprintf(stderr, "no demo data in %s (build the target demo_data)\n", demo.c_str());
    return 1;
  }
  // Headless, in per-user and lock folders of its own: no player's profiles, no running game's
  // lock.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("ALSOFT_DRIVERS", "null", 0);
  char user[] = "/tmp/bench_location_XXXXXX";
  if (mkdtemp(user) == nullptr) return 1;
  if (!WriteConfiguration(user)) return 1;
  setenv("XDG_DATA_HOME", user, 1);
  setenv("XDG_RUNTIME_DIR", user, 1);
  std::filesystem::current_path(demo);
  const int result = RunProcessEntry(nullptr, "", SW_SHOWNORMAL, &BenchMain);
  std::filesystem::remove_all(user);
  return result;
}
