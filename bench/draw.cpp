// Draw-call cost of the render device: N textured, alpha-blended quads per frame drawn through
// cRenderDevice at 1, 100 and N quads per DrawIndexedPrimitive, beside a plain OpenGL 3.3 loop
// drawing the same quads from the same data on the same headless context. Every frame clears,
// draws and reads one pixel back, so the GPU work is finished inside the frame.
//
// Figures per frame: CPU time of the calling thread (the driver's own threads excluded) and wall
// time, each the median over rounds that alternate device and plain frames.
//
// Usage: bench_draw [quads per frame, default 2000] [frames per round, default 50]

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <vector>

#include "PlainGl.h"
#include "platform/render/GlApi.h"
#include "platform/render/cIndexBuffer.h"
#include "platform/render/cRenderDevice.h"
#include "platform/render/cTexture.h"
#include "platform/render/cVertexBuffer.h"

namespace {

constexpr uint32_t kWidth = 640, kHeight = 480;
constexpr uint32_t kTextureSize = 64;
constexpr float kQuadSize = 32;
// The clamp in main keeps quads at or below this, so the largest vertex index is 16000 * 4 - 1 =
// 63999 and every uint16_t base in MakeScene fits.
constexpr uint32_t kMaxQuads = 16000;  // 16-bit indices reach 65535 vertices
// Seven timed rounds per side, so Median picks the fourth of the sorted values.
constexpr int kRounds = 7;

using plain_gl::cVertex;
// Matches the six fields each vertex is built from in MakeScene: x, y, z, diffuse colour, then u
// and v.
constexpr uint32_t kFvf = D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_TEX1;

// Built once and handed to both paths, so the device and the plain loop draw identical vertices,
// indices, texels and projection.
struct cScene {
  std::vector<cVertex> vertices;
  std::vector<uint16_t> indices;
  std::vector<uint32_t> texels;  // A8R8G8B8
  D3DXMATRIX projection;
};

// Quads scattered over the target on a fixed pseudo-random walk, so every run draws the same.
cScene MakeScene(uint32_t quads) {
  cScene scene;
  uint32_t seed = 12345;
  // A linear congruential step on the captured seed; it returns the bits above 16 reduced into [0,
  // range).
  auto next = [&seed](uint32_t range) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) % range;
  };
  for (uint32_t quad = 0; quad < quads; ++quad) {
    // Ranges of 640 - 32 and 480 - 32 keep each quad wholly on the target: left is at most 607, so
    // right is at most 639.
    float left = float(next(kWidth - uint32_t(kQuadSize))), top = float(next(kHeight - uint32_t(kQuadSize)));
    // Alpha 0x80 makes every quad half transparent, so blending does real work; the RGB part is
    // drawn from [0, 0xFFFFFF).
    uint32_t colour = 0x80000000u | next(0xFFFFFF);
    float right = left + kQuadSize, bottom = top + kQuadSize;
    // Taken before the four corners are pushed, so it is the index of this quad's first corner.
    auto base = uint16_t(scene.vertices.size());
    scene.vertices.push_back({left, top, 0.5f, colour, 0, 0});
    scene.vertices.push_back({right, top, 0.5f, colour, 1, 0});
    scene.vertices.push_back({right, bottom, 0.5f, colour, 1, 1});
    scene.vertices.push_back({left, bottom, 0.5f, colour, 0, 1});
    // Two triangles, 0-1-2 and 2-3-0, give six indices per quad. Quad q's indices therefore start
    // at q * 6, which both Frame methods rely on.
    for (uint16_t corner : {0, 1, 2, 2, 3, 0}) scene.indices.push_back(uint16_t(base + corner));
  }
  // Texel (x, y) gets alpha x * 4 and green y * 4 with red full, so alpha runs 0..252 across the
  // texture.
  for (uint32_t y = 0; y < kTextureSize; ++y) {
    for (uint32_t x = 0; x < kTextureSize; ++x)
      scene.texels.push_back((x * 4) << 24 | (y * 4) << 8 | 0xFF0000u);
  }
  // Left 0, right kWidth, bottom kHeight, top 0 maps vertex positions straight to pixels with y
  // growing downward. z = 0.5 lies inside the 0..1 depth range.
  D3DXMatrixOrthoOffCenterLH(&scene.projection, 0, float(kWidth), float(kHeight), 0, 0, 1);
  return scene;
}

using plain_gl::ThreadSeconds;
using plain_gl::WallSeconds;

struct cTimes {
  std::vector<double> cpu, wall;  // milliseconds per frame, one entry per round

  // Takes its own copy to sort. It needs at least one value and picks the upper middle when the
  // count is even.
  static double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
  }
};

// Adds one entry, the mean milliseconds per frame over the round, to times. The caller passes a
// throwaway cTimes for warm-up rounds.
template <typename Frame>
void TimeRound(int frames, cTimes& times, Frame frame) {
  double cpu = ThreadSeconds(), wall = WallSeconds();
  for (int i = 0; i < frames; ++i) frame();
  times.cpu.push_back((ThreadSeconds() - cpu) * 1000 / frames);
  times.wall.push_back((WallSeconds() - wall) * 1000 / frames);
}

uint32_t ReadOnePixel() {
  uint32_t pixel = 0;
  // The centre pixel. Reading it back into client memory makes GL finish the frame's draws, so
  // both timers include the GPU's work.
  glReadPixels(int(kWidth / 2), int(kHeight / 2), 1, 1, GL_BGRA, GL_UNSIGNED_BYTE, &pixel);
  return pixel;
}

// --- The device path -------------------------------------------------------------------------

class cDeviceDraw {
 public:
  cDeviceDraw(cRenderDevice& device, const cScene& scene)
      : mDevice(device), mQuads(uint32_t(scene.indices.size() / 6)) {
    uint32_t vertexBytes = uint32_t(scene.vertices.size() * sizeof(cVertex));
    uint32_t indexBytes = uint32_t(scene.indices.size() * sizeof(uint16_t));
    // All three resources are sized from the scene and filled once here. Frame only binds and
    // draws them.
    device.CreateVertexBuffer(vertexBytes, D3DUSAGE_WRITEONLY, kFvf, D3DPOOL_MANAGED, &mVertices);
    device.CreateIndexBuffer(indexBytes, D3DUSAGE_WRITEONLY, D3DFMT_INDEX16, D3DPOOL_MANAGED, &mIndices);
    device.CreateTexture(kTextureSize, kTextureSize, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &mTexture);
    Fill(*mVertices, scene.vertices.data(), vertexBytes);
    Fill(*mIndices, scene.indices.data(), indexBytes);
    D3DLOCKED_RECT locked;
    mTexture->LockRect(0, &locked, nullptr, 0);
    std::memcpy(locked.pBits, scene.texels.data(), scene.texels.size() * sizeof(uint32_t));
    mTexture->UnlockRect(0);
    mProjection = scene.projection;
  }

  // The state an engine sprite pass sets: no depth, no culling, no lighting, alpha blending,
  // texture times vertex colour, bilinear clamped sampling.
  void SetState() {
    cRenderDevice& d = mDevice;
    d.SetTransform(D3DTS_PROJECTION, mProjection);
    d.SetRenderState(D3DRS_LIGHTING, 0);
    d.SetRenderState(D3DRS_ZENABLE, D3DZB_FALSE);
    d.SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    d.SetRenderState(D3DRS_ALPHABLENDENABLE, 1);
    d.SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    d.SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    d.SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
    d.SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
    d.SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE);
    d.SetSamplerState(0, D3DSAMP_MINFILTER, D3DTEXF_LINEAR);
    d.SetSamplerState(0, D3DSAMP_MAGFILTER, D3DTEXF_LINEAR);
    d.SetSamplerState(0, D3DSAMP_ADDRESSU, D3DTADDRESS_CLAMP);
    d.SetSamplerState(0, D3DSAMP_ADDRESSV, D3DTADDRESS_CLAMP);
    d.SetTexture(0, mTexture);
    d.SetFVF(kFvf);
    d.SetStreamSource(0, mVertices, 0, sizeof(cVertex));
    d.SetIndices(mIndices);
  }

  // Splits mQuads into draws of quadsPerDraw quads; the last draw takes the remainder. For
  // example, 2000 quads at 100 per draw make 20 draws, and at 1 per draw make 2000. Each draw's
  // start index is first * 6 and its primitive count is quads * 2. The vertex range always covers
  // the whole buffer.
  uint32_t Frame(uint32_t quadsPerDraw) {
    mDevice.Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF202020u, 1.0f, 0);
    for (uint32_t first = 0; first < mQuads; first += quadsPerDraw) {
      uint32_t quads = std::min(quadsPerDraw, mQuads - first);
      mDevice.DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 0, mQuads * 4, first * 6, quads * 2);
    }
    // The device leaves its back buffer bound after a draw.
    return ReadOnePixel();
  }

 private:
  // Locks from offset 0 over exactly length bytes, copies, then unlocks; the buffer must be at
  // least length bytes long.
  static void Fill(cRenderBuffer& buffer, const void* bytes, uint32_t length) {
    void* data = nullptr;
    buffer.Lock(0, length, &data, 0);
    std::memcpy(data, bytes, length);
    buffer.Unlock();
  }

  cRenderDevice& mDevice;
  uint32_t mQuads;
  std::shared_ptr<cVertexBuffer> mVertices;
  std::shared_ptr<cIndexBuffer> mIndices;
  std::shared_ptr<cTexture> mTexture;
  D3DXMATRIX mProjection;
};

// --- The plain OpenGL loop -------------------------------------------------------------------

class cPlainDraw {
 public:
  explicit cPlainDraw(const cScene& scene) : mQuads(uint32_t(scene.indices.size() / 6)) {
    mProgram = plain_gl::MakeTexturedProgram(&scene.projection.m[0][0]);

    glGenVertexArrays(1, &mVertexArray);
    // The vertex array stays bound while the element buffer is bound, so it records that binding.
    // A later bind of mVertexArray restores it with the vertices.
    glBindVertexArray(mVertexArray);
    glGenBuffers(2, mBuffers);
    glBindBuffer(GL_ARRAY_BUFFER, mBuffers[0]);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(scene.vertices.size() * sizeof(cVertex)), scene.vertices.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mBuffers[1]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(scene.indices.size() * sizeof(uint16_t)),
                 scene.indices.data(), GL_STATIC_DRAW);
    plain_gl::DescribeVertices();

    // mTextures[0] holds the scene's texels. mTextures[1] is an uninitialised kWidth x kHeight
    // colour target attached to mFramebuffer, so the plain loop draws off-screen into its own
    // target.
    glGenTextures(2, mTextures);
    glBindTexture(GL_TEXTURE_2D, mTextures[0]);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kTextureSize, kTextureSize, 0, GL_BGRA, GL_UNSIGNED_BYTE,
                 scene.texels.data());
    // With only level 0 allowed and linear minification, the single-level texture is complete
    // without mipmaps.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, mTextures[1]);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kWidth, kHeight, 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
    glGenFramebuffers(1, &mFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, mFramebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, mTextures[1], 0);
  }

  // Needs the GL context still current. In main the device is declared before plainDraw, so it is
  // destroyed after it.
  ~cPlainDraw() {
    glDeleteFramebuffers(1, &mFramebuffer);
    glDeleteTextures(2, mTextures);
    glDeleteBuffers(2, mBuffers);
    glDeleteVertexArrays(1, &mVertexArray);
    glDeleteProgram(mProgram);
  }

  // Sets the whole state once per frame, as a hand-written renderer would.
  uint32_t Frame(uint32_t quadsPerDraw) {
    plain_gl::BeginFrame(mFramebuffer, kWidth, kHeight, 0.125f, mProgram, mVertexArray);
    glBindTexture(GL_TEXTURE_2D, mTextures[0]);
    for (uint32_t first = 0; first < mQuads; first += quadsPerDraw) {
      uint32_t quads = std::min(quadsPerDraw, mQuads - first);
      // The offset is a byte offset into the bound element buffer: first * 6 indices * 2 bytes.
      // For example, first = 100 gives 1200.
      glDrawElements(GL_TRIANGLES, GLsizei(quads * 6), GL_UNSIGNED_SHORT,
                     reinterpret_cast<const void*>(uintptr_t(first) * 6 * sizeof(uint16_t)));
    }
    return ReadOnePixel();
  }

 private:
  uint32_t mQuads;
  GLuint mProgram = 0, mVertexArray = 0, mFramebuffer = 0;
  GLuint mBuffers[2] = {}, mTextures[2] = {};
};

// Each ratio is device / plain, so a value above 1 means the device path is slower.
void PrintLine(const char* label, uint32_t quadsPerDraw, const cTimes& device, const cTimes& plain) {
  double deviceCpu = cTimes::Median(device.cpu), plainCpu = cTimes::Median(plain.cpu);
  double deviceWall = cTimes::Median(device.wall), plainWall = cTimes::Median(plain.wall);
  std::printf("%-10s %6u %10.3f %10.3f %7.2fx %10.3f %10.3f %7.2fx\n", label, quadsPerDraw, deviceCpu,
              plainCpu, deviceCpu / plainCpu, deviceWall, plainWall, deviceWall / plainWall);
}

}  // namespace

int main(int argc, char** argv) {
  // Overwrite flag 0 lets an EGL_PLATFORM already in the environment win.
  setenv("EGL_PLATFORM", "surfaceless", 0);
  // A non-numeric argument yields 0, which the clamp raises to 1; frames below 1 become 1.
  uint32_t quads = argc > 1 ? uint32_t(std::strtoul(argv[1], nullptr, 10)) : 2000;
  int frames = argc > 2 ? std::atoi(argv[2]) : 50;
  quads = std::clamp(quads, 1u, kMaxQuads);
  frames = std::max(frames, 1);

  D3DPRESENT_PARAMETERS parameters;
  parameters.BackBufferWidth = kWidth;
  parameters.BackBufferHeight = kHeight;
  std::unique_ptr<cRenderDevice> device = cRenderDevice::Create(parameters, nullptr);
  if (device == nullptr) {
    std::fprintf(stderr, "no headless GL 3.3 context\n");
    return 1;
  }
  const cScene scene = MakeScene(quads);
  cDeviceDraw deviceDraw(*device, scene);
  cPlainDraw plainDraw(scene);

  std::printf("%u quads per frame, %d frames per round, %d rounds; milliseconds per frame (median)\n", quads,
              frames, kRounds);
  std::printf("%-10s %6s %10s %10s %8s %10s %10s %8s\n", "", "quads", "device cpu", "plain cpu", "ratio",
              "device wall", "plain wall", "ratio");
  uint32_t checksum = 0;
  // The third pass uses the whole frame's quads per draw, so each of its frames is a single draw
  // call.
  for (uint32_t quadsPerDraw : {1u, 100u, quads}) {
    cTimes deviceTimes, plainTimes;
    // Round -1 records into warmUp, which is discarded. Rounds 0..kRounds-1 alternate device and
    // plain rounds so both meet the same machine load.
    for (int round = -1; round < kRounds; ++round) {
      cTimes warmUp;  // round -1 only warms caches and the driver up
      // The plain loop changed GL behind the device's back.
      device->ForgetGlState();
      // Set again every round because the device has just forgotten its GL state.
      deviceDraw.SetState();
      TimeRound(frames, round < 0 ? warmUp : deviceTimes,
                [&] { checksum += deviceDraw.Frame(quadsPerDraw); });
      TimeRound(frames, round < 0 ? warmUp : plainTimes, [&] { checksum += plainDraw.Frame(quadsPerDraw); });
    }
    PrintLine("per draw", quadsPerDraw, deviceTimes, plainTimes);
  }
  // The sum of every read pixel, wrapping modulo 2^32, is printed so the reads feed visible
  // output.
  std::printf("(pixel checksum %08x)\n", checksum);
  return 0;
}
