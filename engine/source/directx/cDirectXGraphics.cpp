/*
 * The graphics service that owns the render device: it builds the device for a video mode,
 * re-enters modes through a reset, and wraps the per-frame draw and state calls. Construction
 * registers the resource kinds, binds the video keys of the configuration, listens for activation
 * and reads the desktop size. CreateDevice makes the device, caches its caps and the quad index
 * buffer, then calls EnterMode. EnterMode tells device objects they are lost, releases the saved
 * surfaces, recomputes the present parameters, resets, then restores surfaces, render targets and
 * states. A frame runs BeginFrame, the draws, then EndFrame. Z, filter, alpha-blend and scissor
 * states are cached so that repeated calls skip the device.
 */
#include "source/directx/cDirectXGraphics.h"

#include <algorithm>
#include <thread>

#include "platform/render/ColorPacking.h"
#include "platform/render/cRenderDevice.h"
#include "platform/render/cRenderQuery.h"
#include "platform/render/cRenderSurface.h"
#include "platform/window/Display.h"
#include "source/core/cConfig.h"
#include "source/core/cLog.h"
#include "source/core/cVariableProperty.h"
#include "source/directx/GraphicsGlobals.h"
#include "source/directx/VideoModes.h"
#include "source/directx/cDirectXTexture.h"
#include "source/directx/cDirectXVertexBuffer.h"
#include "source/directx/cImageCodecInitialiser.h"
#include "source/directx/cResourceScene.h"
#include "source/directx/emitter/cResourceEmitter.h"
#include "source/directx/font/cResourceFont.h"
#include "source/directx/particle/cResourceParticle.h"
#include "source/directx/shader/EffectKinds.h"
#include "source/directx/texture/cResourceAlphaTexture.h"
#include "source/directx/texture/cResourceJIMGTexture.h"
#include "source/directx/texture/cResourceTexture.h"
#include "sources/win32/cWin32Application.h"

namespace {

constexpr const char* kSourceFile = "source\\directx\\cDirectXGraphics";
constexpr uint32_t kClearAll = D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL;
constexpr uint32_t kMaxAnisotropy = 4;
// TextureFormatSetting values: ChooseTextureFormat picks the first when texture memory allows and
// the second otherwise.
constexpr int32_t kFullQualityFormat = 2;
constexpr int32_t kLowMemoryFormat = 10;
constexpr D3DCOLOR kNewTargetColour = 0x303030u;
constexpr uint32_t kIndicesPerQuad = 6;
// Full-screen modes are looked for in these formats, in this order.
constexpr D3DFORMAT kModeFormats[] = {D3DFMT_X1R5G5B5, D3DFMT_R5G6B5, D3DFMT_R8G8B8, D3DFMT_X8R8G8B8};

// A plain copy of mDevice for GetDevice. CreateDevice sets it, and the destructor clears it only
// while it still points at this instance's device.
cRenderDevice* gDevice = nullptr;

// Render states take 1 or 0, not a bool.
uint32_t Flag(bool value) { return value ? 1 : 0; }

}  // namespace

cRenderDevice* GetDevice() { return gDevice; }

cDirectXGraphics::cDirectXGraphics()
    : cDirectXGraphics(cSingletonList::Process(), *GetApplication(), *GetConfig()) {}

cDirectXGraphics::cDirectXGraphics(cSingletonList& list, cWin32Application& application, cConfig& config)
    : cSingletonService<cDirectXGraphics>(list),
      mApplication(application),
      mActivationListener(MakeDelegate(this, &cDirectXGraphics::OnActivate)) {
  if (&list != &cSingletonList::Process()) StandIn(this);
  RoutePlatformLogToEngineLog();
  World = ViewProjection = WorldViewProjection = D3DXMATRIX();
  cImageCodecInitialiser::Instance();
  // The graphics resource kinds are registered here, in this order, as each comes to exist:
  // texture, alpha_texture, jimg_texture, font, gscene (with its extension), the effect
  // placeholders fx, glsl and ps3shader, particle, emitter.
  RegisterTextureKind();
  RegisterAlphaTextureKind();
  RegisterJimgTextureKind();
  cResourceFont::RegisterKind();
  cResourceScene::RegisterKind();
  RegisterEffectPlaceholders();
  RegisterParticleKind();
  RegisterEmitterKind();
  BindConfigurationKeys(config);
  mApplication.AddActivationListener(mActivationListener);
  // The desktop size feeds AdjustWindowedMode and WindowFitsWorkArea; when no display is known it
  // may be 0, which IsScreenTheBackBuffer allows for.
  const cPoint screen = DesktopSize();
  mScreenWidth = screen.x;
  mScreenHeight = screen.y;
  ProbeMonitor();
}

cDirectXGraphics::~cDirectXGraphics() {
  // Render targets, surfaces and the quad index buffer are let go before mDevice is reset, so
  // nothing they hold outlives the device.
  mRenderTargets.clear();
  mCurrentTarget = nullptr;
  mApplication.RemoveActivationListener(mActivationListener);
  ReleaseSurfaces();
  mQuadIndexBuffer.Reserve(0);
  if (gDevice == mDevice.get()) gDevice = nullptr;
  mDevice.reset();
  StandDown(this);
}

void cDirectXGraphics::BindConfigurationKeys(cConfig& config) {
  const std::pair<const char*, int32_t*> numbers[] = {{"video.x", &mConfiguredMode.x},
                                                      {"video.y", &mConfiguredMode.y},
                                                      {"video.width", &mConfiguredMode.width},
                                                      {"video.height", &mConfiguredMode.height},
                                                      {"video.bpp", &mConfiguredMode.bitsPerPixel}};
  // Each property writes straight into a field of mConfiguredMode, so reading the configuration
  // fills the mode in place.
  for (const auto& [key, field] : numbers) config.BindKey(key, cPropertyRef(new cIntProperty(field)));
  config.BindKey("video.window", cPropertyRef(new cBoolProperty(&mConfiguredMode.windowed)));
}

// Logs what the display tells of the monitor showing the window. Linux has no registry with the
// monitor's EDID; SDL gives its name and, where the display reports its density, its size.
void cDirectXGraphics::ProbeMonitor() {
  const cMonitorInfo monitor = ReadMonitorInfo(mApplication.GetWindow());
  // A monitor without a name logs nothing, not even its size.
  if (monitor.name.empty()) return;
  LogAt(cLog::kInfo, kSourceFile, 78, "Monitor: %s", monitor.name.c_str());
  if (monitor.widthCm > 0 && monitor.heightCm > 0) {
    LogAt(cLog::kInfo, kSourceFile, 117, "Size: %d x %d", monitor.widthCm, monitor.heightCm);
  }
}

bool cDirectXGraphics::CreateDevice(const cVideoMode& mode) {
  // The window takes the wanted mode before SetPresentParameters reads its client size.
  mApplication.SetMode(mode.x, mode.y, mode.width, mode.height, !mode.windowed);
  // Made for the wanted mode at once: a window switched to a windowed mode on the way would show
  // framed at the design size before a start in full screen covers the screen.
  SetPresentParameters(mode);
  mDevice = cRenderDevice::Create(mPresentParameters, mApplication.GetWindow());
  // On failure gDevice keeps its old value and no later setup runs.
  if (mDevice == nullptr) {
    LogAt(cLog::kAbort, kSourceFile, 479, "Unable create 3d device. Error: %x", unsigned(E_FAIL));
    return false;
  }
  gDevice = mDevice.get();
  CreateEventQuery();
  if (mEventQuery == nullptr) LogAt(cLog::kInfo, kSourceFile, 485, "querry creation failed");
  SaveSurfaces();
  mDevice->GetDeviceCaps(&mCaps);
  // The cached caps report no vertex-blend matrices, whatever the device supports.
  mCaps.MaxVertexBlendMatrices = 0;
  mCaps.MaxVertexBlendMatrixIndex = 0;
  // Read before ChooseTextureFormat, which compares it against the threshold.
  mAvailableTextureMemory = mDevice->GetAvailableTextureMem();
  ChooseTextureFormat(true);
  mApplication.AddActivationListener(mActivationListener);
  // An all-zero design rectangle means none was set; it becomes the mode's size, e.g. 1024 x 768
  // gives {0, 0, 1024, 768}.
  if (mDesignRect.left == 0 && mDesignRect.top == 0 && mDesignRect.right == 0 && mDesignRect.bottom == 0) {
    mDesignRect = {0, 0, mode.width, mode.height};
  }
  FillQuadIndexBuffer();
  // justCreated lets EnterMode skip the reset when the new device already has the wanted back
  // buffer.
  return EnterMode(mode, true);
}

// Six indices per quad over four vertices; the vertex numbers wrap at 65536, so a draw addresses
// at most 16384 quads of one vertex buffer.
void cDirectXGraphics::FillQuadIndexBuffer() {
  mQuadIndexBuffer.SetCount(kQuadIndexCount);
  uint16_t* indices = mQuadIndexBuffer.Lock(0, kQuadIndexCount);
  // A failed lock leaves the buffer sized but unfilled.
  if (indices == nullptr) return;
  for (uint32_t quad = 0; quad < kQuadIndexCount / kIndicesPerQuad; ++quad) {
    const uint16_t vertex = uint16_t(quad * 4);
    // Two triangles per quad, 0-1-2 and 2-3-0 of its corners; quad 1 starts at vertex 4 and gives
    // 4, 5, 6, 6, 7, 4. Quad 16384 would start at 65536, which wraps to 0.
    const uint16_t pattern[kIndicesPerQuad] = {vertex, uint16_t(vertex + 1), uint16_t(vertex + 2),
                                               uint16_t(vertex + 2), uint16_t(vertex + 3), vertex};
    for (uint32_t corner = 0; corner < kIndicesPerQuad; ++corner) indices[quad * kIndicesPerQuad + corner] = pattern[corner];
  }
  mQuadIndexBuffer.Unlock();
}

void cDirectXGraphics::SetDesignRect(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  mDesignRect = {left, top, right, bottom};
}

cVideoMode cDirectXGraphics::AdjustMode(const cVideoMode& mode) {
  if (mode.windowed) return AdjustWindowedMode(mode, mScreenWidth, mScreenHeight, mDesignRect);
  std::vector<D3DDISPLAYMODE> modes;
  // Modes are gathered format by format in kModeFormats order, so that order breaks ties when
  // PickDisplayMode keeps the first survivor.
  for (D3DFORMAT format : kModeFormats) {
    const std::vector<D3DDISPLAYMODE> listed = EnumAdapterModes(format);
    modes.insert(modes.end(), listed.begin(), listed.end());
  }
  cVideoMode adjusted = mode;
  // With no listed mode the requested size is kept unchanged.
  if (modes.empty()) {
    LogAt(cLog::kWarning, kSourceFile, 0, "No display modes listed; keeping %d x %d", mode.width, mode.height);
    return adjusted;
  }
  // The chooser adjusts a copy; the caller's mode is never written.
  mModeChooser->ChooseMode(modes, adjusted);
  return adjusted;
}

void cDirectXGraphics::ChooseMode(const std::vector<D3DDISPLAYMODE>& modes, cVideoMode& mode) {
  // The bool is dropped: an empty list leaves the mode as it was, and AdjustMode never passes one.
  ChooseDisplayMode(modes, mode);
}

// The back buffer takes the client size the window really got from the switch, so the picture
// is drawn at the size it is shown. A picture stretched over the back buffer would be distorted
// on a screen or window of other proportions than the design screen's (full screen on a 16:9 or
// 5:4 screen), so then the back buffer is the largest of the design's proportions that the
// client area holds, shown between black bars. Without the stretch the pillarbox takes care.
void cDirectXGraphics::SetPresentParameters(const cVideoMode& mode) {
  const cVideoMode adjusted = AdjustMode(mode);
  // The window is switched before FitPicture measures the client area it really got.
  mApplication.SetMode(adjusted.x, adjusted.y, adjusted.width, adjusted.height, !adjusted.windowed);
  // Measured exclusively (right - left): {0, 0, 800, 600} gives 800 x 600. Without stretch
  // FitPicture gets an empty point instead.
  const cPoint design{mDesignRect.right - mDesignRect.left, mDesignRect.bottom - mDesignRect.top};
  const cPoint picture = mApplication.FitPicture(mStretch ? design : cPoint{});
  mPresentParameters = D3DPRESENT_PARAMETERS();
  // A negative fitted size becomes a back buffer of 0.
  mPresentParameters.BackBufferWidth = uint32_t(std::max(picture.x, 0));
  mPresentParameters.BackBufferHeight = uint32_t(std::max(picture.y, 0));
  mPresentParameters.Windowed = adjusted.windowed;
  // A windowed back buffer takes UNKNOWN and so the desktop's format. Full screen takes the
  // depth's format, which is also UNKNOWN for depths other than 16, 24 and 32.
  mPresentParameters.BackBufferFormat = adjusted.windowed ? D3DFMT_UNKNOWN : BackBufferFormat(adjusted.bitsPerPixel);
}

// Full screen, the screen is what the window covers; a desktop of unknown size (no display) is
// the back buffer's.
bool cDirectXGraphics::IsScreenTheBackBuffer() const {
  // Windowed at 1024 x 768 on a 1920 x 1080 desktop the screen width is 1920; full screen, or with
  // an unknown desktop, it is the back buffer's width.
  const bool known = mPresentParameters.BackBufferWidth > 0 && mPresentParameters.BackBufferHeight > 0;
  return known && (!mPresentParameters.Windowed || mScreenWidth <= 0 || mScreenHeight <= 0);
}

int32_t cDirectXGraphics::GetScreenWidth() const {
  return IsScreenTheBackBuffer() ? int32_t(mPresentParameters.BackBufferWidth) : mScreenWidth;
}

int32_t cDirectXGraphics::GetScreenHeight() const {
  return IsScreenTheBackBuffer() ? int32_t(mPresentParameters.BackBufferHeight) : mScreenHeight;
}

void cDirectXGraphics::CreateEventQuery() {
  // The old query is released first; CreateQuery may leave it null, and WaitForEventQuery then
  // skips waiting.
  mEventQuery.reset();
  mDevice->CreateQuery(D3DQUERYTYPE_EVENT, &mEventQuery);
}

void cDirectXGraphics::SaveSurfaces() {
  // Kept so BindBackBuffer can restore target 0 after drawing into render-target textures.
  mDevice->GetDepthStencilSurface(&mDepthStencil);
  mDevice->GetRenderTarget(0, &mBackBuffer);
}

void cDirectXGraphics::ReleaseSurfaces() {
  mDepthStencil.reset();
  mBackBuffer.reset();
  // The query goes too, so nothing of the old device state survives into a reset; EnterMode
  // re-creates it afterwards.
  mEventQuery.reset();
}

void cDirectXGraphics::ChooseTextureFormat(bool high) {
  // Full quality only when it is asked for and the available texture memory is above the
  // threshold.
  const int32_t setting =
      high && mTextureMemoryThreshold < mAvailableTextureMemory ? kFullQualityFormat : kLowMemoryFormat;
  // Textures reload only when the setting really changes.
  if (setting == TextureFormatSetting) return;
  TextureFormatSetting = setting;
  cResourceITexture::ReloadTextures();
}

void cDirectXGraphics::SetTextureQuality(bool high) { ChooseTextureFormat(high); }

void cDirectXGraphics::CheckShaders(int32_t vertexShaderVersion, int32_t pixelShaderVersion) {
  D3DCAPS9 caps;
  if (mDevice != nullptr) mDevice->GetDeviceCaps(&caps);
  // Only the low 16 bits are compared, which hold the major and minor numbers, so a wanted version
  // of 0x200 matches 2.0 shaders. On failure ShadersAvailable is left as it was.
  if (int32_t(caps.VertexShaderVersion & 0xFFFF) >= vertexShaderVersion &&
      int32_t(caps.PixelShaderVersion & 0xFFFF) >= pixelShaderVersion) {
    RegisterEffectKind();
    ShadersAvailable = true;
    return;
  }
  LogAt(cLog::kError, kSourceFile, 1097, "Could not initialize shaders. Vertex shader = %x, Pixel shader = %x\n",
        caps.VertexShaderVersion, caps.PixelShaderVersion);
}

// A negative cooperative level means the device is lost or not yet resettable.
bool cDirectXGraphics::IsDeviceReady() const { return mDevice != nullptr && mDevice->TestCooperativeLevel() >= 0; }

bool cDirectXGraphics::WindowFitsDesktop() const {
  return WindowFitsWorkArea(mCurrentMode, mScreenWidth, mScreenHeight, WorkArea());
}

void cDirectXGraphics::SetStretch(bool stretch) {
  // Stored even without a device, for the next SetPresentParameters.
  mStretch = stretch;
  if (mDevice == nullptr) return;
  const cPictureArea view =
      ComputePictureArea(mPresentParameters.BackBufferWidth, mPresentParameters.BackBufferHeight, stretch);
  ScreenViewport = view.viewport;
  mPillarbox = view.pillarbox;
  SetDeviceViewport(ScreenViewport);
  // mViewport, which cameras read for their scissor rectangles, starts at the origin with the
  // picture's size.
  SetViewport(0, 0, int32_t(ScreenViewport.Width), int32_t(ScreenViewport.Height), 0, 1);
}

void cDirectXGraphics::SetDeviceViewport(const D3DVIEWPORT9& viewport) { mDevice->SetViewport(viewport); }

void cDirectXGraphics::BindBackBuffer() {
  mCurrentTarget = nullptr;
  // mCurrentTarget is cleared even when no back buffer is saved.
  if (mBackBuffer != nullptr) mDevice->SetRenderTarget(0, mBackBuffer);
}

void cDirectXGraphics::WaitForEventQuery() {
  ++mFrameCounter;
  // The counter reaches 2 on every second frame, so only then is a marker issued and waited on;
  // the wait yields until the GPU reaches it.
  if (mEventQuery == nullptr || mFrameCounter < 2) return;
  mEventQuery->Issue(D3DISSUE_END);
  mEventQuery->GetData(nullptr, 0, D3DGETDATA_FLUSH);
  mFrameCounter = 0;
  while (mEventQuery->GetData(nullptr, 0, D3DGETDATA_FLUSH) == S_FALSE) std::this_thread::yield();
}

void cDirectXGraphics::BeginFrame() {
  if (mDevice == nullptr) return;
  WaitForEventQuery();
  FrameTriangleCount = 0;
  FrameDrawCallCount = 0;
  mCurrentCamera = nullptr;
  // The device viewport is widened to the whole back buffer so the clear also blanks the pillarbox
  // bars; the picture's viewport is restored afterwards.
  if (mPillarbox) {
    SetDeviceViewport({0, 0, mPresentParameters.BackBufferWidth, mPresentParameters.BackBufferHeight, 0, 1});
  }
  // Scissoring is switched off so the clear is not cut to the last scissor rectangle.
  mDevice->SetRenderState(D3DRS_SCISSORTESTENABLE, 0);
  mScissorEnabled = false;
  // The remembered buffer bindings are dropped, so the first bind of the frame reaches the device.
  cDirectXIndexBuffer::ForgetBound();
  cDirectXVertexBuffer::ForgetBound();
  mDevice->Clear(0, nullptr, kClearAll, kClearColour, 1.0f, 0);
  if (mPillarbox) SetDeviceViewport(ScreenViewport);
  mDevice->BeginScene();
  SetDefaultStates();
}

void cDirectXGraphics::SetDefaultStates() {
  mDevice->SetRenderState(D3DRS_ALPHABLENDENABLE, Flag(mAlphaBlend));
  mDevice->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
  mDevice->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
  mDevice->SetTextureStageState(0, D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_COUNT2);
  mDevice->SetTextureStageState(0, D3DTSS_TEXCOORDINDEX, 0);
  // Depth states are only sent when the allowed depth differs from the cached state.
  if (mDepthAllowed != mZState) {
    mZState = mDepthAllowed;
    mDevice->SetRenderState(D3DRS_ZENABLE, Flag(mZState));
    mDevice->SetRenderState(D3DRS_ZWRITEENABLE, Flag(mZState));
  }
  // -1 matches no filter, so SetTextureFilter always sends the filter here.
  mAppliedFilter = -1;
  SetTextureFilter(mTextureFilter);
  ClearStageBoundFlags();
  for (uint32_t stage = 1; stage < kStageCount; ++stage) {
    mDevice->SetTextureStageState(stage, D3DTSS_COLOROP, D3DTOP_DISABLE);
    mDevice->SetTextureStageState(stage, D3DTSS_ALPHAOP, D3DTOP_DISABLE);
  }
}

HRESULT cDirectXGraphics::EndFrame() {
  if (mDevice == nullptr) return D3DERR_INVALIDCALL;
  mDevice->EndScene();
  const HRESULT result = mDevice->Present();
  // A render target still pushed at present is dropped: the stack empties and the back buffer is
  // bound again.
  if (mRenderTargetTop >= 0) {
    mRenderTargetTop = -1;
    BindBackBuffer();
  }
  return result;
}

bool cDirectXGraphics::ResetDevice(const cVideoMode& mode) { return EnterMode(mode, false); }

// The device made a moment ago already has the back buffer a reset would make when the mode asks
// for one of the same size (its size is all the device makes it from): making it again would only
// cost the start its time.
bool cDirectXGraphics::HasWantedBackBuffer() const {
  const D3DPRESENT_PARAMETERS& made = mDevice->PresentParameters();
  return made.BackBufferWidth == mPresentParameters.BackBufferWidth &&
         made.BackBufferHeight == mPresentParameters.BackBufferHeight;
}

bool cDirectXGraphics::EnterMode(const cVideoMode& mode, bool justCreated) {
  if (mDevice == nullptr) return false;
  mCurrentMode = mode;
  // A window too large for the work area is entered full screen instead.
  if (!WindowFitsDesktop()) mCurrentMode.windowed = false;
  // A target still bound would keep its texture alive through the reset.
  mRenderTargetTop = -1;
  if (mCurrentTarget != nullptr) BindBackBuffer();
  for (uint32_t stage = 0; stage < kStageCount; ++stage) UnbindTextureStage(stage);
  NotifyDeviceObjectsLost();
  ReleaseSurfaces();
  SetPresentParameters(mCurrentMode);
  // The reset is skipped only straight after creation and when the back buffer size already
  // matches.
  const HRESULT result = justCreated && HasWantedBackBuffer() ? D3D_OK : mDevice->Reset(mPresentParameters);
  // On failure the device objects have been told the device is lost but never reset, and false is
  // returned.
  if (result != D3D_OK) {
    LogAt(cLog::kError, kSourceFile, 568, "Reset error: %x\n", unsigned(result));
    return false;
  }
  CreateEventQuery();
  mZState = mDepthAllowed;
  mDevice->SetRenderState(D3DRS_ZENABLE, Flag(mZState));
  mDevice->SetRenderState(D3DRS_ZWRITEENABLE, Flag(mZState));
  SetStretch(mStretch);
  SaveSurfaces();
  NotifyDeviceObjectsReset();
  // Targets are recreated at the new back buffer size; each old texture is freed before its
  // replacement is made.
  for (std::unique_ptr<cDirectXTexture>& target : mRenderTargets) {
    target.reset();
    target = cDirectXTexture::CreateBackBufferSizeTexture();
  }
  // Reapplies the cached lighting, ambient, stage, sampler and blend states after the reset.
  EnableLighting(mLighting);
  mDevice->SetRenderState(D3DRS_AMBIENT, mAmbientColour);
  ResetStageStates();
  BindBackBuffer();
  ResetSamplers();
  EnableVertexBlend(false);
  return true;
}

// Stages 1 and above are disabled, with the current result and the texture as their arguments.
void cDirectXGraphics::ResetStageStates() {
  for (uint32_t stage = 1; stage < kStageCount; ++stage) {
    mDevice->SetTextureStageState(stage, D3DTSS_COLOROP, D3DTOP_DISABLE);
    mDevice->SetTextureStageState(stage, D3DTSS_ALPHAOP, D3DTOP_DISABLE);
    mDevice->SetTextureStageState(stage, D3DTSS_COLORARG1, D3DTA_CURRENT);
    mDevice->SetTextureStageState(stage, D3DTSS_ALPHAARG1, D3DTA_CURRENT);
    mDevice->SetTextureStageState(stage, D3DTSS_COLORARG2, D3DTA_TEXTURE);
    mDevice->SetTextureStageState(stage, D3DTSS_ALPHAARG2, D3DTA_TEXTURE);
  }
}

void cDirectXGraphics::ResetSamplers() {
  // The filter is recorded as applied, since every sampler gets it below.
  mAppliedFilter = mTextureFilter;
  for (uint32_t sampler = 0; sampler < kStageCount; ++sampler) {
    mDevice->SetSamplerState(sampler, D3DSAMP_MINFILTER, mTextureFilter);
    mDevice->SetSamplerState(sampler, D3DSAMP_MAGFILTER, mTextureFilter);
    mDevice->SetSamplerState(sampler, D3DSAMP_MAXANISOTROPY, kMaxAnisotropy);
  }
  ClearStageBoundFlags();
  StageBound[0] = true;
}

void cDirectXGraphics::OnActivate(bool active) {
  // A device is reset only when the window becomes active and the device reports a negative
  // cooperative level.
  if (active && mDevice != nullptr && mDevice->TestCooperativeLevel() < 0) ResetDevice(mCurrentMode);
}

cDirectXTexture* cDirectXGraphics::PushRenderTarget() {
  ++mRenderTargetTop;
  // The stack grows one texture at a time; popped textures are kept and reused by later pushes,
  // and only new ones are filled with kNewTargetColour.
  if (size_t(mRenderTargetTop) == mRenderTargets.size()) {
    mRenderTargets.push_back(cDirectXTexture::CreateBackBufferSizeTexture());
    mRenderTargets.back()->Fill(kNewTargetColour);
  }
  mCurrentTarget = mRenderTargets[size_t(mRenderTargetTop)].get();
  mCurrentTarget->SetAsRenderTarget();
  return mCurrentTarget;
}

cDirectXTexture* cDirectXGraphics::PopRenderTarget() {
  // Popping an empty stack returns null and changes nothing.
  if (mRenderTargetTop < 0) return nullptr;
  // The returned texture stays owned by mRenderTargets; the one below it, or the back buffer, is
  // bound.
  cDirectXTexture* result = mRenderTargets[size_t(mRenderTargetTop)].get();
  --mRenderTargetTop;
  SetRenderTarget(nullptr);
  return result;
}

void cDirectXGraphics::SetRenderTarget(cDirectXTexture* texture) {
  // Null means the top of the stack, or the back buffer when the stack is empty.
  if (texture == nullptr && mRenderTargetTop < 0) {
    BindBackBuffer();
    return;
  }
  if (texture == nullptr) texture = mRenderTargets[size_t(mRenderTargetTop)].get();
  mCurrentTarget = texture;
  texture->SetAsRenderTarget();
}

void cDirectXGraphics::Clear(D3DCOLOR colour) { mDevice->Clear(0, nullptr, kClearAll, colour, 1.0f, 0); }

void cDirectXGraphics::SetWorld(const D3DXMATRIX& world) {
  World = world;
  // Uses the ViewProjection last set by a camera's Apply.
  D3DXMatrixMultiply(&WorldViewProjection, &World, &ViewProjection);
  mDevice->SetTransform(D3DTS_WORLD, world);
}

void cDirectXGraphics::SetWorldMatrix(uint32_t index, const D3DXMATRIX& matrix) {
  mDevice->SetTransform(D3DTS_WORLDMATRIX(index), matrix);
}

void cDirectXGraphics::EnableVertexBlend(bool enable) {
  mVertexBlend = enable;
  mDevice->SetRenderState(D3DRS_INDEXEDVERTEXBLENDENABLE, Flag(enable));
  mDevice->SetRenderState(D3DRS_VERTEXBLEND, enable ? D3DVBF_3WEIGHTS : D3DVBF_DISABLE);
}

void cDirectXGraphics::SetDiffuseArguments(uint32_t argument) {
  mDevice->SetTextureStageState(0, D3DTSS_COLORARG2, argument);
  mDevice->SetTextureStageState(0, D3DTSS_ALPHAARG2, argument);
}

void cDirectXGraphics::CountDraw(uint32_t primitiveCount) {
  FrameTriangleCount += int(primitiveCount);
  ++FrameDrawCallCount;
}

void cDirectXGraphics::DrawPrimitives(uint32_t startVertex, uint32_t primitiveCount) {
  mDevice->SetRenderState(D3DRS_DIFFUSEMATERIALSOURCE, D3DMCS_COLOR1);
  SetDiffuseArguments(D3DTA_DIFFUSE);
  CountDraw(primitiveCount);
  mDevice->DrawPrimitive(mPrimitiveType, startVertex, primitiveCount);
}

void cDirectXGraphics::DrawIndexed(uint32_t vertexCount, uint32_t primitiveCount, int32_t baseVertex) {
  mDevice->SetRenderState(D3DRS_DIFFUSEMATERIALSOURCE, D3DMCS_COLOR1);
  mDevice->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
  SetDiffuseArguments(D3DTA_DIFFUSE);
  CountDraw(primitiveCount);
  mDevice->DrawIndexedPrimitive(mPrimitiveType, baseVertex, 0, vertexCount, 0, primitiveCount);
}

void cDirectXGraphics::DrawQuads(uint32_t quadCount) {
  mQuadIndexBuffer.Bind();
  // Each run draws quads * 4 vertices as quads * 2 triangles from the shared index buffer, offset
  // by the run's base vertex.
  ForEachQuadRun(0, quadCount, [this](int32_t baseVertex, uint32_t quads) {
    DrawIndexed(quads * 4, quads * 2, baseVertex);
  });
}

void cDirectXGraphics::DrawIndexedColored(uint32_t vertexCount, uint32_t primitiveCount,
                                          const D3DCOLORVALUE& colour) {
  // With lighting the colour is set as the material; without it the colour goes through the
  // texture factor.
  if (mLighting) {
    D3DMATERIAL9 material;
    material.Diffuse = material.Ambient = colour;
    mDevice->SetMaterial(material);
    mDevice->SetRenderState(D3DRS_DIFFUSEMATERIALSOURCE, D3DMCS_MATERIAL);
    SetDiffuseArguments(D3DTA_DIFFUSE);
  } else {
    mDevice->SetRenderState(D3DRS_TEXTUREFACTOR, PackColorValue(colour));
    SetDiffuseArguments(D3DTA_TFACTOR);
  }
  CountDraw(primitiveCount);
  mDevice->DrawIndexedPrimitive(mPrimitiveType, 0, 0, vertexCount, 0, primitiveCount);
}

void cDirectXGraphics::EnableZBuffer(bool enable) {
  // Depth is only enabled while depth is allowed, and unchanged states are not sent again.
  const bool value = enable && mDepthAllowed;
  if (value == mZState) return;
  mZState = value;
  mDevice->SetRenderState(D3DRS_ZENABLE, Flag(value));
  mDevice->SetRenderState(D3DRS_ZWRITEENABLE, Flag(value));
}

cAABB cDirectXGraphics::GetViewportBox() const {
  D3DVIEWPORT9 viewport{};
  // Without a device the box is all zeros.
  if (mDevice != nullptr) mDevice->GetViewport(&viewport);
  cAABB box;
  box.min = D3DXVECTOR3{float(viewport.X), float(viewport.Y), viewport.MinZ};
  box.max = D3DXVECTOR3{float(viewport.X + viewport.Width), float(viewport.Y + viewport.Height), viewport.MaxZ};
  return box;
}

cAABB cDirectXGraphics::GetDesignBox() const {
  cAABB box;
  box.min = D3DXVECTOR3{float(mDesignRect.left), float(mDesignRect.top), 0};
  box.max = D3DXVECTOR3{float(mDesignRect.right), float(mDesignRect.bottom), 1};
  return box;
}

void cDirectXGraphics::EnableLighting(bool enable) {
  mLighting = enable;
  mDevice->SetRenderState(D3DRS_LIGHTING, Flag(enable));
  mDevice->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
  mDevice->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
  mDevice->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
  mDevice->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
  SetDiffuseArguments(enable ? D3DTA_DIFFUSE : D3DTA_TFACTOR);
}

void cDirectXGraphics::SetSeparateAlphaBlend(bool enable, uint32_t blendOp) {
  mDevice->SetRenderState(D3DRS_SEPARATEALPHABLENDENABLE, Flag(enable));
  mDevice->SetRenderState(D3DRS_BLENDOPALPHA, blendOp);
}

void cDirectXGraphics::SetTextureFilter(uint32_t filter) {
  if (mAppliedFilter == int64_t(filter)) return;
  mAppliedFilter = filter;
  for (uint32_t sampler = 0; sampler < kStageCount; ++sampler) {
    mDevice->SetSamplerState(sampler, D3DSAMP_MINFILTER, filter);
    mDevice->SetSamplerState(sampler, D3DSAMP_MAGFILTER, filter);
  }
  ClearStageBoundFlags();
  StageBound[0] = true;
}

void cDirectXGraphics::SetViewport(int32_t x, int32_t y, int32_t width, int32_t height, float minZ, float maxZ) {
  mViewport = {x, y, width, height, minZ, maxZ};
  // minZ and maxZ are stored, but the device always gets a depth range of 0 to 1.
  SetDeviceViewport({uint32_t(x), uint32_t(y), uint32_t(width), uint32_t(height), 0, 1});
}

void cDirectXGraphics::EnableScissor(bool enable) {
  mScissorEnabled = enable;
  mDevice->SetRenderState(D3DRS_SCISSORTESTENABLE, Flag(enable));
}

void cDirectXGraphics::SetScissorRect(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  // While scissoring is off the rectangle is neither stored nor sent.
  if (!mScissorEnabled) return;
  mScissorRect = {left, top, right, bottom};
  // The back buffer, not the mode asked for: full screen it is the picture that fits the screen.
  const D3DPRESENT_PARAMETERS& backBuffer = mDevice->PresentParameters();
  const RECT whole{0, 0, int32_t(backBuffer.BackBufferWidth), int32_t(backBuffer.BackBufferHeight)};
  const RECT& bounds = mCurrentTarget != nullptr ? mCurrentTarget->GetImageRect() : whole;
  // The bound target's image rectangle supplies the limits from its right and bottom; e.g. on a
  // 1024-wide buffer a left of -5 becomes 0 and a right of 2000 becomes 1024.
  const int32_t width = bounds.right, height = bounds.bottom;
  auto clamp = [](int32_t value, int32_t limit) { return std::max(0, std::min(value, limit)); };
  const RECT clamped{clamp(left, width), clamp(top, height), clamp(right, width), clamp(bottom, height)};
  mDevice->SetScissorRect(clamped);
}

void cDirectXGraphics::EnableAlphaBlend(bool enable) {
  // Unchanged blending is not sent to the device again.
  if (enable == mAlphaBlend) return;
  mAlphaBlend = enable;
  mDevice->SetRenderState(D3DRS_ALPHABLENDENABLE, Flag(enable));
}
