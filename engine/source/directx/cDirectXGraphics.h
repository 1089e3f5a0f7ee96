#pragma once
// The engine's one graphics device and everything that is per device rather than per object:
// display mode and present parameters, the frame protocol, device loss and reset, the
// pillarbox viewport, the render-target stack, the cached render-state, transform and draw
// wrappers with the frame statistics, the shared quad index buffer, the texture format setting
// and the shader check. Main thread only, except where an operation says otherwise.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/render/D3dTypes.h"
#include "platform/render/D3dxMath.h"
#include "platform/window/WindowMessages.h"
#include "source/core/cAABB.h"
#include "source/core/cDelegate.h"
#include "source/core/cSingleton.h"
#include "source/directx/cDeviceObject.h"
#include "source/directx/cDirectXIndexBuffer.h"
#include "source/directx/cDisplayModeChooser.h"
#include "source/directx/cVideoMode.h"

class cCamera;
class cConfig;
class cDirectXTexture;
class cRenderDevice;
class cRenderQuery;
class cRenderSurface;
class cWin32Application;

class cDirectXGraphics : public cDeviceObject,
                         public cSingletonService<cDirectXGraphics>,
                         public cDisplayModeChooser {
 public:
  static constexpr uint32_t kQuadIndexCount = 180000;
  // Vertex numbers in the quad index buffer wrap at 65536: one draw reaches this many quads.
  static constexpr uint32_t kQuadsPerDraw = 16384;
  static constexpr D3DCOLOR kClearColour = 0xFF000000u;

  // The viewport record as SetViewport was given it.
  struct cViewport {
    int32_t x = 0, y = 0, width = 0, height = 0;
    float minZ = 0, maxZ = 1;
  };

  // The process's device: the application's window, the configuration's video keys.
  cDirectXGraphics();
  // A device over the given application and configuration, listed on the given exit list. A
  // device on a list other than the process's (a test's) is what GetGraphics gives while it lives.
  cDirectXGraphics(cSingletonList& list, cWin32Application& application, cConfig& config);
  ~cDirectXGraphics() override;

  // Creates the device windowed, then resets it into the mode; the back buffer it was made with
  // stays when the mode wants one of the same size. A device that cannot be made ends the process.
  bool CreateDevice(const cVideoMode& mode);
  void SetDesignRect(int32_t left, int32_t top, int32_t right, int32_t bottom);
  // On: the picture covers the whole back buffer; off: buffers of ratio 1.5 or wider show a
  // centred 4:3 picture between black bars.
  void SetStretch(bool stretch);
  // Shader paths are taken when the device supports both versions (low words, 0x200 = 2.0).
  void CheckShaders(int32_t vertexShaderVersion, int32_t pixelShaderVersion);
  void SetTextureQuality(bool high);
  bool IsDeviceReady() const;
  bool WindowFitsDesktop() const;

  void BeginFrame();
  HRESULT EndFrame();

  // Device objects release their resources, the device is reset into the mode (full screen when
  // a window would not fit the desktop), and they re-create them. False when the reset fails;
  // the objects then stay released.
  bool ResetDevice(const cVideoMode& mode);
  // The activation listener: a lost device is reset when the window becomes active.
  void OnActivate(bool active);

  void ChooseMode(const std::vector<D3DDISPLAYMODE>& modes, cVideoMode& mode) override;

  // Render-target stack: a push binds the next back-buffer-size texture (made on demand), a pop
  // returns the top one and binds the one below or the back buffer.
  cDirectXTexture* PushRenderTarget();
  cDirectXTexture* PopRenderTarget();
  // Binds the texture; null binds the stack's top, or the back buffer when the stack is empty.
  void SetRenderTarget(cDirectXTexture* texture);

  // Render-state, transform and draw wrappers.
  void Clear(D3DCOLOR colour);
  void SetWorld(const D3DXMATRIX& world);
  void SetWorldMatrix(uint32_t index, const D3DXMATRIX& matrix);
  void EnableVertexBlend(bool enable);
  void DrawPrimitives(uint32_t startVertex, uint32_t primitiveCount);
  // baseVertex is added to every index: batches longer than an index buffer's reach draw in
  // chunks over one buffer.
  void DrawIndexed(uint32_t vertexCount, uint32_t primitiveCount, int32_t baseVertex = 0);
  // Quads of four vertices each from the bound vertex buffer over the shared quad index buffer
  // (bound here), in draws of at most kQuadsPerDraw quads, texture x diffuse.
  void DrawQuads(uint32_t quadCount);
  // Splits quadCount quads that start at firstVertex into runs the shared quad indices address;
  // drawRun(baseVertex, quads) draws each.
  template <typename DrawRun>
  static void ForEachQuadRun(uint32_t firstVertex, uint32_t quadCount, DrawRun drawRun) {
    for (uint32_t first = 0; first < quadCount; first += kQuadsPerDraw) {
      drawRun(int32_t(firstVertex + first * 4), std::min(kQuadsPerDraw, quadCount - first));
    }
  }
  void DrawIndexedColored(uint32_t vertexCount, uint32_t primitiveCount, const D3DCOLORVALUE& colour);
  // The frame statistics: every draw the device makes adds its primitives and one call, whoever
  // makes it (the wrappers here, meshes, text, batches).
  static void CountDraw(uint32_t primitiveCount);
  // Depth test and writes together, on only while depth is allowed.
  void EnableZBuffer(bool enable);
  cAABB GetViewportBox() const;
  // The design screen in world units, z 0 to 1: what the picture shows whole in any window,
  // wherever the viewport lies in the back buffer and whatever its size.
  cAABB GetDesignBox() const;
  void EnableLighting(bool enable);
  void SetSeparateAlphaBlend(bool enable, uint32_t blendOp);
  void SetTextureFilter(uint32_t filter);
  void SetViewport(int32_t x, int32_t y, int32_t width, int32_t height, float minZ, float maxZ);
  void EnableScissor(bool enable);
  // Only while scissoring; clamped to the current target (or the back buffer).
  void SetScissorRect(int32_t left, int32_t top, int32_t right, int32_t bottom);
  void EnableAlphaBlend(bool enable);

  // Read access.
  // The screen the game lays out on: the desktop, or, full screen and where the desktop's size is
  // not known, the back buffer.
  int32_t GetScreenWidth() const;
  int32_t GetScreenHeight() const;
  bool IsScreenTheBackBuffer() const;
  const D3DPRESENT_PARAMETERS& GetPresentParameters() const { return mPresentParameters; }
  const D3DCAPS9& GetCaps() const { return mCaps; }
  // Lowers the largest texture width the caps report to their readers, while the device itself
  // still makes and loads textures up to its own limit: takes the paths of a smaller device.
  void LimitReportedTextureWidth(uint32_t width) {
    mCaps.MaxTextureWidth = std::min(mCaps.MaxTextureWidth, width);
  }
  const cDirectXIndexBuffer& GetQuadIndexBuffer() const { return mQuadIndexBuffer; }
  const cViewport& GetViewport() const { return mViewport; }
  bool IsLightingEnabled() const { return mLighting; }
  bool IsVertexBlendEnabled() const { return mVertexBlend; }
  bool IsScissorEnabled() const { return mScissorEnabled; }
  const RECT& GetScissorRect() const { return mScissorRect; }
  uint32_t GetTextureFilter() const { return mTextureFilter; }
  bool GetZState() const { return mZState; }
  void SetDepthAllowed(bool allowed) { mDepthAllowed = allowed; }
  bool IsPillarbox() const { return mPillarbox; }
  const cRect& GetDesignRect() const { return mDesignRect; }
  cVideoMode& GetConfiguredMode() { return mConfiguredMode; }
  const cVideoMode& GetCurrentMode() const { return mCurrentMode; }
  cDirectXTexture* GetCurrentTarget() const { return mCurrentTarget; }
  int32_t GetRenderTargetTop() const { return mRenderTargetTop; }
  size_t GetRenderTargetCount() const { return mRenderTargets.size(); }
  cDirectXTexture* GetRenderTarget(size_t index) const { return mRenderTargets[index].get(); }
  // Frames since the last wait on the event query.
  int32_t GetFrameCounter() const { return mFrameCounter; }
  // The camera applied last in this frame, or null.
  cCamera* GetCurrentCamera() const { return mCurrentCamera; }
  void SetCurrentCamera(cCamera* camera) { mCurrentCamera = camera; }

 private:
  void BindConfigurationKeys(cConfig& config);
  void ProbeMonitor();
  cVideoMode AdjustMode(const cVideoMode& mode);
  void SetPresentParameters(const cVideoMode& mode);
  // ResetDevice's work; a device just created is reset only when the mode wants a back buffer of
  // another size than the one it was made with.
  bool EnterMode(const cVideoMode& mode, bool justCreated);
  bool HasWantedBackBuffer() const;
  void CreateEventQuery();
  void SaveSurfaces();
  void ReleaseSurfaces();
  void FillQuadIndexBuffer();
  void ChooseTextureFormat(bool high);
  void SetDeviceViewport(const D3DVIEWPORT9& viewport);
  void BindBackBuffer();
  void WaitForEventQuery();
  void SetDefaultStates();
  void ResetStageStates();
  void ResetSamplers();
  void SetDiffuseArguments(uint32_t argument);

  cWin32Application& mApplication;
  cDelegateRef<bool> mActivationListener;
  std::unique_ptr<cRenderDevice> mDevice;
  D3DCAPS9 mCaps;
  D3DPRESENT_PARAMETERS mPresentParameters;
  std::shared_ptr<cRenderSurface> mBackBuffer;
  std::shared_ptr<cRenderSurface> mDepthStencil;
  bool mZState = false;
  bool mDepthAllowed = true;
  int32_t mFrameCounter = 0;
  std::unique_ptr<cRenderQuery> mEventQuery;
  cVideoMode mConfiguredMode;
  cVideoMode mCurrentMode;
  int32_t mScreenWidth = 0;
  int32_t mScreenHeight = 0;
  std::vector<std::unique_ptr<cDirectXTexture>> mRenderTargets;
  cDirectXTexture* mCurrentTarget = nullptr;
  int32_t mRenderTargetTop = -1;
  bool mScissorEnabled = false;
  RECT mScissorRect;
  uint32_t mTextureFilter = D3DTEXF_LINEAR;
  // The filter SetTextureFilter applied last; none after BeginFrame forgot it.
  int64_t mAppliedFilter = -1;
  bool mPillarbox = false;
  cRect mDesignRect;
  uint32_t mAvailableTextureMemory = 0;
  uint32_t mTextureMemoryThreshold = 0;
  D3DCOLOR mAmbientColour = 0xFFFFFFFFu;
  bool mLighting = false;
  bool mVertexBlend = false;
  bool mAlphaBlend = true;
  bool mStretch = false;
  cDirectXIndexBuffer mQuadIndexBuffer;
  D3DPRIMITIVETYPE mPrimitiveType = D3DPT_TRIANGLELIST;
  cViewport mViewport;
  cDisplayModeChooser* mModeChooser = this;
  cCamera* mCurrentCamera = nullptr;
};

// The device singleton, created on first use.
inline cDirectXGraphics* GetGraphics() { return cDirectXGraphics::Instance(); }

// The device every graphics object calls; null until CreateDevice made it.
cRenderDevice* GetDevice();
