/*
 * Implements a Direct3D 9 style device on GL. Setters record each call in mRecord and store its
 * value in mState; those that touch viewport, scissor, depth, culling, blending or write masks set
 * mDrawStateDirty, so the next draw applies them again through the GL state cache. A draw checks
 * the primitive and its vertex or index range, binds the target and draw state, binds a vertex
 * array and the buffers (pool places reached through a vertex shift), then prepares the
 * fixed-function pipeline or a begun effect pass before the GL draw. Present blits the back buffer
 * to the window, then drops released resources, deletes queued GL objects and moves drawn buffers
 * into the pool.
 */
#include "platform/render/cRenderDevice.h"

#include <algorithm>
#include <cstring>

#include "platform/render/ColorPacking.h"
#include "platform/render/GlApi.h"
#include "platform/render/GlResources.h"
#include "platform/render/cEglContext.h"
#include "platform/render/cFixedFunctionPipeline.h"
#include "platform/render/cIndexBuffer.h"
#include "platform/render/cProgramDraw.h"
#include "platform/render/cRenderQuery.h"
#include "platform/render/cRenderSurface.h"
#include "platform/render/cSdlGlContext.h"
#include "platform/render/cTexture.h"
#include "platform/render/cVertexBuffer.h"
#include "platform/render/cVertexDeclaration.h"
#include "platform/system/PlatformLog.h"
#include "platform/window/PictureFit.h"

namespace {

constexpr const char* kSource = "platform\\render\\cRenderDevice";
// Returned by GetAvailableTextureMem whatever the driver holds.
constexpr uint32_t kAvailableTextureMemory = 512u << 20;
// Only triangle lists are drawn, so a primitive count times this gives the vertex or index count.
constexpr uint32_t kTrianglesVertices = 3;
// Effects sample the textures of the first four stages.
constexpr uint32_t kEffectTextureUnits = 4;
// These three are set by the static setters and read by InitGl, so they hold for devices created
// after being set.
bool gReportShaders = true;
bool gPowerOfTwoTextures = false;
uint32_t gMaxTextureSize = 0;

GLenum BlendFactor(uint32_t blend) {
  switch (blend) {
    case D3DBLEND_ZERO: return GL_ZERO;
    case D3DBLEND_SRCCOLOR: return GL_SRC_COLOR;
    case D3DBLEND_INVSRCCOLOR: return GL_ONE_MINUS_SRC_COLOR;
    case D3DBLEND_SRCALPHA: return GL_SRC_ALPHA;
    case D3DBLEND_INVSRCALPHA: return GL_ONE_MINUS_SRC_ALPHA;
    case D3DBLEND_DESTALPHA: return GL_DST_ALPHA;
    case D3DBLEND_INVDESTALPHA: return GL_ONE_MINUS_DST_ALPHA;
    case D3DBLEND_DESTCOLOR: return GL_DST_COLOR;
    case D3DBLEND_INVDESTCOLOR: return GL_ONE_MINUS_DST_COLOR;
    // D3DBLEND_ONE and every unlisted factor map to GL_ONE.
    default: return GL_ONE;
  }
}

GLenum BlendEquation(uint32_t op) {
  switch (op) {
    case D3DBLENDOP_SUBTRACT: return GL_FUNC_SUBTRACT;
    case D3DBLENDOP_REVSUBTRACT: return GL_FUNC_REVERSE_SUBTRACT;
    case D3DBLENDOP_MIN: return GL_MIN;
    case D3DBLENDOP_MAX: return GL_MAX;
    // Add, and every unlisted operation, maps to GL_FUNC_ADD.
    default: return GL_FUNC_ADD;
  }
}

// The comparison functions are listed in the same order by both APIs.
GLenum CompareFunction(uint32_t compare) {
  // D3DCMP_LESS, one past D3DCMP_NEVER, gives GL_NEVER + 1, which is GL_LESS; values outside the
  // range give GL_LEQUAL.
  return compare >= D3DCMP_NEVER && compare <= D3DCMP_ALWAYS ? GL_NEVER + (compare - D3DCMP_NEVER) : GL_LEQUAL;
}

void SetClearColour(D3DCOLOR colour) {
  const D3DCOLORVALUE value = UnpackColorValue(colour);
  glClearColor(value.r, value.g, value.b, value.a);
}

// The held pointer shares the released object's ownership (compared without locking it).
template <class Resource>
bool IsReleased(const std::shared_ptr<Resource>& held, const std::weak_ptr<const void>& released) {
  // owner_before false both ways means one control block, so a texture or buffer pointer matches
  // the untyped weak pointer of the same object.
  return held != nullptr && !held.owner_before(released) && !released.owner_before(held);
}

bool HasClipControl() {
  GLint major = 0, minor = 0, extensions = 0;
  glGetIntegerv(GL_MAJOR_VERSION, &major);
  glGetIntegerv(GL_MINOR_VERSION, &minor);
  // 4.5 and later have clip control in core; older versions need the extension in the list below.
  if (major > 4 || (major == 4 && minor >= 5)) return true;
  glGetIntegerv(GL_NUM_EXTENSIONS, &extensions);
  for (GLint i = 0; i < extensions; ++i) {
    const char* name = reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, GLuint(i)));
    if (name != nullptr && std::strcmp(name, "GL_ARB_clip_control") == 0) return true;
  }
  return false;
}

}  // namespace

std::unique_ptr<cRenderDevice> cRenderDevice::Create(const D3DPRESENT_PARAMETERS& parameters, SDL_Window* window) {
  std::unique_ptr<cGlContext> context;
  // A window gets its SDL context; without one the context is headless EGL.
  if (window != nullptr) {
    context = cSdlGlContext::Create(window);
  } else {
    context = cEglContext::Create();
  }
  if (context == nullptr) return nullptr;
  std::unique_ptr<cRenderDevice> device(new cRenderDevice(std::move(context), parameters));
  // A device whose GL set-up fails is destroyed here and the caller gets null.
  if (!device->InitGl()) return nullptr;
  return device;
}

void cRenderDevice::SetReportShaders(bool report) { gReportShaders = report; }
void cRenderDevice::SetPowerOfTwoTextures(bool powerOfTwo) { gPowerOfTwoTextures = powerOfTwo; }
void cRenderDevice::SetMaxTextureSize(uint32_t size) { gMaxTextureSize = size; }

cRenderDevice::cRenderDevice(std::unique_ptr<cGlContext> context, const D3DPRESENT_PARAMETERS& parameters)
    : mContext(std::move(context)), mParameters(parameters) {
  SetGlOwnerThread(true);
  // The window's framebuffer has the size the window had when the context was made.
  if (mContext->HasWindow()) mContext->GetDrawableSize(mShownWidth, mShownHeight);
}

cRenderDevice::~cRenderDevice() {
  // The state, target and back buffer go first; queued GL objects are deleted last, before the
  // thread gives GL up.
  mState = cDeviceState();
  mTarget.reset();
  mBackBuffer.reset();
  mFvfDeclarations.clear();
  mPipeline.reset();
  DeleteGlObject(eGlObject::Renderbuffer, mDepthBuffer);
  for (const auto& [key, array] : mVertexArrays) glDeleteVertexArrays(1, &array);
  DeleteQueuedGlObjects();
  SetGlOwnerThread(false);
}

bool cRenderDevice::InitGl() {
  if (!HasClipControl()) {
    PlatformLog(kPlatformError, kSource, 0, "OpenGL 4.5 or GL_ARB_clip_control is needed");
    return false;
  }
  // Direct3D's clip space: depth 0..1, and window row 0 is the top of the picture.
  glClipControl(GL_UPPER_LEFT, GL_ZERO_TO_ONE);
  GLint maxSize = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
  mCaps.MaxTextureWidth = mCaps.MaxTextureHeight = uint32_t(maxSize);
  // A set limit only lowers GL's: GL 16384 with 4096 set gives 4096, with 32768 set gives 16384.
  if (gMaxTextureSize != 0) mCaps.MaxTextureWidth = mCaps.MaxTextureHeight = std::min(gMaxTextureSize, uint32_t(maxSize));
  mCaps.TextureCaps = gPowerOfTwoTextures ? D3DPTEXTURECAPS_POW2 : 0;
  // With shaders not reported, version 0.0 is given for both stages.
  mCaps.VertexShaderVersion = gReportShaders ? D3DVS_VERSION(2, 0) : D3DVS_VERSION(0, 0);
  mCaps.PixelShaderVersion = gReportShaders ? D3DPS_VERSION(2, 0) : D3DPS_VERSION(0, 0);
  mCaps.MaxActiveLights = cDeviceState::kLightCount;
  mCaps.MaxSimultaneousTextures = kStageCount;
  mPipeline = std::make_unique<cFixedFunctionPipeline>();
  // The back buffer comes last because it is checked against MaxTextureWidth.
  return CreateBackBuffer();
}

bool cRenderDevice::CreateBackBuffer() {
  // A back buffer size of 0 in the parameters takes the drawable's size.
  if (mParameters.BackBufferWidth == 0 || mParameters.BackBufferHeight == 0) {
    int width = 0, height = 0;
    mContext->GetDrawableSize(width, height);
    mParameters.BackBufferWidth = uint32_t(std::max(width, 0));
    mParameters.BackBufferHeight = uint32_t(std::max(height, 0));
  }
  uint32_t width = mParameters.BackBufferWidth, height = mParameters.BackBufferHeight;
  // The old target and back buffer are released before the new one is made.
  mTarget.reset();
  mBackBuffer.reset();
  HRESULT result = cTexture::Create(width, height, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT,
                                    mCaps.MaxTextureWidth, mBackBuffer);
  if (result != D3D_OK) {
    PlatformLog(kPlatformError, kSource, 0, "back buffer of %u x %u cannot be made", width, height);
    return false;
  }
  // The depth renderbuffer of the old size goes; DepthBuffer makes a new one on first use, and the
  // raised generation is passed to each framebuffer bind along with it.
  DeleteGlObject(eGlObject::Renderbuffer, mDepthBuffer);
  mDepthBuffer = 0;
  ++mDepthGeneration;
  D3DSURFACE_DESC depth;
  depth.Format = D3DFMT_D24S8;
  depth.Usage = D3DUSAGE_DEPTHSTENCIL;
  depth.Width = width;
  depth.Height = height;
  // The depth surface is a description only, with no texture behind it.
  mDepthSurface = std::make_shared<cRenderSurface>(nullptr, depth);
  mTarget = mBackBuffer->GetSurfaceLevel(0);
  // The state is reset for the new size, and the draw state marked to be applied again.
  mState.Reset(width, height);
  mDrawStateDirty = true;
  return true;
}

uint32_t cRenderDevice::GetAvailableTextureMem() const { return kAvailableTextureMemory; }

HRESULT cRenderDevice::Reset(D3DPRESENT_PARAMETERS& parameters) {
  // The back buffer is the one default-pool resource the device itself holds.
  if (DefaultPoolResourceCount() > 1) return D3DERR_INVALIDCALL;
  D3DPRESENT_PARAMETERS previous = mParameters;
  mParameters = parameters;
  // On failure the old parameters and a back buffer of the old size are restored, and the call
  // still fails.
  if (!CreateBackBuffer()) {
    mParameters = previous;
    CreateBackBuffer();
    return D3DERR_INVALIDCALL;
  }
  // The caller gets the parameters back with any size that was filled in.
  parameters = mParameters;
  mLost = false;
  // The back buffer's texture and framebuffer are new; start from nothing known.
  ForgetGlState();
  return D3D_OK;
}

HRESULT cRenderDevice::Present() {
  if (mContext->HasWindow()) {
    int width = 0, height = 0;
    mContext->GetDrawableSize(width, height);
    // The back buffer is shown whatever the current render target is.
    mBackBuffer->GetSurfaceLevel(0)->BindFramebuffer(mGl, DepthBuffer(), mDepthGeneration);
    // Read stays on the back buffer while draw goes to the window's framebuffer; the cache binds
    // both at once, so it is told to forget.
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    mGl.ForgetFramebuffer();
    // The scissor test also clips clears and blits, so it is off for the bars and the picture.
    mGl.Enable(cGlStateCache::eCapability::Scissor, false);
    mDrawStateDirty = true;
    // The window's size changed since the last frame shown.
    if (width != mShownWidth || height != mShownHeight) ShowBlackFrame(width, height);
    if (mObserver != nullptr) {
      mObserver->BeforeCall({.kind = cDrawObserver::cCall::eKind::Present, .windowWidth = width, .windowHeight = height});
    }
    // A window of other proportions than the picture shows it whole between black bars, where
    // the message pump maps the pointer (PictureFit.h).
    const cRect shown = FitPicture({GLint(mParameters.BackBufferWidth), GLint(mParameters.BackBufferHeight)},
                                   {width, height});
    // The picture does not cover the window, so the bars are cleared black first.
    if (shown.right - shown.left != width || shown.bottom - shown.top != height) {
      mGl.ColorMask(0xF);
      SetClearColour(0xFF000000u);
      glClear(GL_COLOR_BUFFER_BIT);
    }
    // Row 0 of the back buffer is the top; the window's row 0 is its bottom.
    glBlitFramebuffer(0, 0, GLint(mParameters.BackBufferWidth), GLint(mParameters.BackBufferHeight), shown.left,
                      height - shown.top, shown.right, height - shown.bottom, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    mContext->SwapBuffers();
  }
  // These run after the swap, between frames, as Share needs.
  DropReleased();
  DeleteQueuedGlObjects();
  ShareDrawnBuffers();
  return mLost ? D3DERR_DEVICELOST : D3D_OK;
}

// A driver may size the window's framebuffer anew only at a swap (Mesa's software one does), so
// the first frame after the window got another size would be drawn into one of the old size,
// clipped at a corner of the window: an empty black frame goes first.
void cRenderDevice::ShowBlackFrame(int width, int height) {
  mGl.ColorMask(0xF);
  SetClearColour(0xFF000000u);
  glClear(GL_COLOR_BUFFER_BIT);
  mContext->SwapBuffers();
  mShownWidth = width;
  mShownHeight = height;
}

void cRenderDevice::BindTarget(const cRenderSurface& surface) {
  // BindFramebuffer is not const, hence the cast.
  const_cast<cRenderSurface&>(surface).BindFramebuffer(mGl, DepthBuffer(), mDepthGeneration);
}

// Made at its first use: a back buffer replaced before anything was drawn (a device created in one
// mode and reset at once into another) never makes its depth buffer, which the driver clears.
uint32_t cRenderDevice::DepthBuffer() {
  // Sized by the back buffer parameters and shared by every target drawn to.
  if (mDepthBuffer != 0) return mDepthBuffer;
  glGenRenderbuffers(1, &mDepthBuffer);
  glBindRenderbuffer(GL_RENDERBUFFER, mDepthBuffer);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, GLsizei(mParameters.BackBufferWidth),
                        GLsizei(mParameters.BackBufferHeight));
  return mDepthBuffer;
}

void cRenderDevice::ForgetGlState() {
  mGl.Forget();
  mPipeline->ForgetGlState();
  mDrawStateDirty = true;
}

HRESULT cRenderDevice::Clear(uint32_t count, const RECT* rects, uint32_t flags, D3DCOLOR colour, float z,
                             uint32_t stencil) {
  // Only whole-target clears are done; rectangles are refused.
  if (count != 0 || rects != nullptr) return D3DERR_INVALIDCALL;
  mRecord.Add(eRecordedCall::Clear, 0, flags, colour);
  BindTarget(*mTarget);
  const D3DVIEWPORT9& viewport = mState.viewport;
  // The cleared area is the viewport cut by the scissor when that is on: viewport 0, 0, 640 x 480
  // and scissor 100, 50 to 300, 200 give 100, 50, 200 x 150.
  int32_t left = int32_t(viewport.X), top = int32_t(viewport.Y);
  int32_t right = left + int32_t(viewport.Width), bottom = top + int32_t(viewport.Height);
  if (mState.renderStates[D3DRS_SCISSORTESTENABLE]) {
    const RECT& scissor = mState.scissorRect;
    left = std::max(left, scissor.left), top = std::max(top, scissor.top);
    right = std::min(right, scissor.right), bottom = std::min(bottom, scissor.bottom);
  }
  mGl.Enable(cGlStateCache::eCapability::Scissor, true);
  // Rectangles that do not meet give width or height 0, and nothing is cleared.
  mGl.Scissor(left, top, std::max(right - left, 0), std::max(bottom - top, 0));
  // A clear writes whatever the write masks of the draw state say.
  mGl.ColorMask(0xF);
  mGl.DepthMask(true);
  // The stencil mask is not shadowed by the cache and is set directly.
  glStencilMask(0xFFFFFFFFu);
  // Scissor and masks now differ from the draw state, so the next draw applies it again.
  mDrawStateDirty = true;
  SetClearColour(colour);
  glClearDepth(z);
  glClearStencil(GLint(stencil));
  GLbitfield buffers = ((flags & D3DCLEAR_TARGET) ? GL_COLOR_BUFFER_BIT : 0) |
                       ((flags & D3DCLEAR_ZBUFFER) ? GL_DEPTH_BUFFER_BIT : 0) |
                       ((flags & D3DCLEAR_STENCIL) ? GL_STENCIL_BUFFER_BIT : 0);
  ObserveClear(buffers);
  glClear(buffers);
  return D3D_OK;
}

void cRenderDevice::ObserveClear(uint32_t buffers) {
  if (mObserver != nullptr) mObserver->BeforeCall({.kind = cDrawObserver::cCall::eKind::Clear, .clearMask = buffers});
}

HRESULT cRenderDevice::SetViewport(const D3DVIEWPORT9& viewport) {
  mState.viewport = viewport;
  mDrawStateDirty = true;
  return D3D_OK;
}

HRESULT cRenderDevice::GetViewport(D3DVIEWPORT9* viewport) const {
  *viewport = mState.viewport;
  return D3D_OK;
}

HRESULT cRenderDevice::SetScissorRect(const RECT& rect) {
  mState.scissorRect = rect;
  mDrawStateDirty = true;
  return D3D_OK;
}

HRESULT cRenderDevice::SetRenderState(D3DRENDERSTATETYPE state, uint32_t value) {
  if (state >= kRenderStateCount) return D3DERR_INVALIDCALL;
  mRecord.Add(eRecordedCall::RenderState, 0, state, value);
  // A state set again unchanged leaves the next draw nothing to apply.
  if (mState.renderStates[state] == value) return D3D_OK;
  mState.renderStates[state] = value;
  mDrawStateDirty = true;
  return D3D_OK;
}

HRESULT cRenderDevice::GetRenderState(D3DRENDERSTATETYPE state, uint32_t* value) const {
  if (state >= kRenderStateCount) return D3DERR_INVALIDCALL;
  *value = mState.renderStates[state];
  return D3D_OK;
}

HRESULT cRenderDevice::SetTextureStageState(uint32_t stage, D3DTEXTURESTAGESTATETYPE state, uint32_t value) {
  if (stage >= kStageCount || state >= kTextureStageStateCount) return D3DERR_INVALIDCALL;
  mRecord.Add(eRecordedCall::TextureStageState, stage, state, value);
  // Stage states set no dirty flag; the draw hands mState to the pipeline each time.
  mState.stageStates[stage][state] = value;
  return D3D_OK;
}

HRESULT cRenderDevice::SetSamplerState(uint32_t sampler, D3DSAMPLERSTATETYPE state, uint32_t value) {
  if (sampler >= kStageCount || state >= kSamplerStateCount) return D3DERR_INVALIDCALL;
  mRecord.Add(eRecordedCall::SamplerState, sampler, state, value);
  mState.samplerStates[sampler][state] = value;
  return D3D_OK;
}

HRESULT cRenderDevice::SetTransform(D3DTRANSFORMSTATETYPE state, const D3DXMATRIX& matrix) {
  D3DXMATRIX* target = nullptr;
  if (state == D3DTS_VIEW) target = &mState.view;
  if (state == D3DTS_PROJECTION) target = &mState.projection;
  if (state == D3DTS_WORLD) target = &mState.world;
  if (state >= D3DTS_TEXTURE0 && state < D3DTS_TEXTURE0 + kStageCount) target = &mState.textureMatrices[state - D3DTS_TEXTURE0];
  mRecord.Add(eRecordedCall::Transform, 0, state, 0);
  // Blend matrices other than the world are accepted and not used: the device reports none.
  if (target == nullptr) return state > D3DTS_WORLD && state < D3DTS_WORLDMATRIX(kWorldMatrixCount) ? D3D_OK : D3DERR_INVALIDCALL;
  *target = matrix;
  return D3D_OK;
}

HRESULT cRenderDevice::GetTransform(D3DTRANSFORMSTATETYPE state, D3DXMATRIX* matrix) const {
  if (state == D3DTS_VIEW) *matrix = mState.view;
  else if (state == D3DTS_PROJECTION) *matrix = mState.projection;
  else if (state == D3DTS_WORLD) *matrix = mState.world;
  else if (state >= D3DTS_TEXTURE0 && state < D3DTS_TEXTURE0 + kStageCount) *matrix = mState.textureMatrices[state - D3DTS_TEXTURE0];
  else return D3DERR_INVALIDCALL;
  return D3D_OK;
}

HRESULT cRenderDevice::SetMaterial(const D3DMATERIAL9& material) {
  mRecord.Add(eRecordedCall::Material, 0, 0, 0);
  mState.material = material;
  return D3D_OK;
}

HRESULT cRenderDevice::SetLight(uint32_t index, const D3DLIGHT9& light) {
  if (index >= cDeviceState::kLightCount) return D3DERR_INVALIDCALL;
  mRecord.Add(eRecordedCall::Light, index, light.Type, 0);
  mState.lights[index] = light;
  return D3D_OK;
}

HRESULT cRenderDevice::LightEnable(uint32_t index, bool enable) {
  if (index >= cDeviceState::kLightCount) return D3DERR_INVALIDCALL;
  mRecord.Add(eRecordedCall::LightEnable, index, 0, enable);
  mState.lightEnabled[index] = enable;
  return D3D_OK;
}

HRESULT cRenderDevice::SetTexture(uint32_t stage, std::shared_ptr<cTexture> texture) {
  if (stage >= kStageCount) return D3DERR_INVALIDCALL;
  DropReleased();
  mRecord.Add(eRecordedCall::Texture, stage, 0, texture != nullptr);
  mState.textures[stage] = std::move(texture);
  return D3D_OK;
}

void cRenderDevice::Release(std::weak_ptr<const void> resource) {
  // An object already gone holds no binding to drop.
  if (resource.expired()) return;
  std::lock_guard lock(mReleasedLock);
  mReleased.push_back(std::move(resource));
  // The flag lets DropReleased return without taking the lock when nothing is queued.
  mHasReleased.store(true, std::memory_order_release);
}

// A release queued before a binding or a draw is applied before it. The released object is still
// alive while the state holds it, so a draw that began before the release stays safe.
void cRenderDevice::DropReleased() {
  if (!mHasReleased.load(std::memory_order_acquire)) return;
  std::vector<std::weak_ptr<const void>> released;
  {
    std::lock_guard lock(mReleasedLock);
    // The queue is swapped out under the lock and worked through outside it.
    released.swap(mReleased);
    mHasReleased.store(false, std::memory_order_relaxed);
  }
  for (const std::weak_ptr<const void>& resource : released) {
    for (std::shared_ptr<cTexture>& texture : mState.textures) {
      if (IsReleased(texture, resource)) texture.reset();
    }
    if (IsReleased(mState.streamSource, resource)) {
      mState.streamSource.reset();
      // Offset and stride go with the source they belonged to.
      mState.streamOffset = mState.streamStride = 0;
    }
  }
}

HRESULT cRenderDevice::CreateTexture(uint32_t width, uint32_t height, uint32_t, uint32_t usage, D3DFORMAT format,
                                     D3DPOOL pool, std::shared_ptr<cTexture>* texture) const {
  return cTexture::Create(width, height, usage, format, pool, mCaps.MaxTextureWidth, *texture);
}

HRESULT cRenderDevice::CreateVertexBuffer(uint32_t length, uint32_t usage, uint32_t fvf, D3DPOOL pool,
                                          std::shared_ptr<cVertexBuffer>* buffer) const {
  // Reset first, so a failure leaves the caller with null.
  buffer->reset();
  if (length == 0) return D3DERR_INVALIDCALL;
  *buffer = std::make_shared<cVertexBuffer>(length, usage, fvf, pool);
  return D3D_OK;
}

HRESULT cRenderDevice::CreateIndexBuffer(uint32_t length, uint32_t usage, D3DFORMAT format, D3DPOOL pool,
                                         std::shared_ptr<cIndexBuffer>* buffer) const {
  buffer->reset();
  // Only 16-bit indices are drawn.
  if (length == 0 || format != D3DFMT_INDEX16) return D3DERR_INVALIDCALL;
  *buffer = std::make_shared<cIndexBuffer>(length, usage, pool);
  return D3D_OK;
}

HRESULT cRenderDevice::CreateVertexDeclaration(const D3DVERTEXELEMENT9* elements,
                                               std::shared_ptr<cVertexDeclaration>* declaration) const {
  *declaration = cVertexDeclaration::FromElements(elements);
  return *declaration != nullptr ? D3D_OK : D3DERR_INVALIDCALL;
}

HRESULT cRenderDevice::CreateQuery(uint32_t type, std::unique_ptr<cRenderQuery>* query) const {
  query->reset();
  // Only event queries are made.
  if (type != D3DQUERYTYPE_EVENT) return D3DERR_NOTAVAILABLE;
  *query = std::make_unique<cRenderQuery>();
  return D3D_OK;
}

HRESULT cRenderDevice::SetStreamSource(uint32_t stream, std::shared_ptr<cVertexBuffer> buffer, uint32_t offset,
                                       uint32_t stride) {
  // Only stream 0 exists.
  if (stream != 0) return D3DERR_INVALIDCALL;
  DropReleased();
  mRecord.Add(eRecordedCall::StreamSource, stream, stride, offset);
  mState.streamSource = std::move(buffer);
  mState.streamOffset = offset;
  mState.streamStride = stride;
  return D3D_OK;
}

HRESULT cRenderDevice::SetFVF(uint32_t fvf) {
  mRecord.Add(eRecordedCall::Fvf, 0, 0, fvf);
  mState.fvf = fvf;
  // An FVF and a declaration are exclusive; setting either clears the other.
  mState.declaration.reset();
  return D3D_OK;
}

HRESULT cRenderDevice::SetVertexDeclaration(std::shared_ptr<cVertexDeclaration> declaration) {
  mRecord.Add(eRecordedCall::VertexDeclaration, 0, 0, declaration != nullptr);
  mState.declaration = std::move(declaration);
  mState.fvf = 0;
  return D3D_OK;
}

HRESULT cRenderDevice::SetIndices(std::shared_ptr<cIndexBuffer> indices) {
  mRecord.Add(eRecordedCall::Indices, 0, 0, indices != nullptr);
  mState.indices = std::move(indices);
  return D3D_OK;
}

void cRenderDevice::ApplyDrawState() {
  BindTarget(*mTarget);
  // The target is bound on every draw, which the cache makes cheap when unchanged; the rest only
  // when dirty.
  if (!mDrawStateDirty) return;
  mDrawStateDirty = false;
  const D3DVIEWPORT9& viewport = mState.viewport;
  mGl.Viewport(GLint(viewport.X), GLint(viewport.Y), GLsizei(viewport.Width), GLsizei(viewport.Height));
  mGl.DepthRange(viewport.MinZ, viewport.MaxZ);
  ApplyScissor();
  ApplyDepth();
  ApplyCulling();
  ApplyBlending();
  // COLORWRITEENABLE's low four bits are red, green, blue and alpha.
  mGl.ColorMask(mState.renderStates[D3DRS_COLORWRITEENABLE]);
}

void cRenderDevice::ApplyScissor() {
  const bool enabled = mState.renderStates[D3DRS_SCISSORTESTENABLE] != 0;
  mGl.Enable(cGlStateCache::eCapability::Scissor, enabled);
  if (!enabled) return;
  const RECT& r = mState.scissorRect;
  mGl.Scissor(r.left, r.top, std::max(r.right - r.left, 0), std::max(r.bottom - r.top, 0));
}

void cRenderDevice::ApplyDepth() {
  const auto& rs = mState.renderStates;
  // Any value but D3DZB_FALSE turns depth testing on.
  const bool enabled = rs[D3DRS_ZENABLE] != D3DZB_FALSE;
  mGl.Enable(cGlStateCache::eCapability::Depth, enabled);
  if (!enabled) return;
  // Function and write mask are applied only while depth is on; when off, the cache keeps their
  // last values.
  mGl.DepthFunction(CompareFunction(rs[D3DRS_ZFUNC]));
  mGl.DepthMask(rs[D3DRS_ZWRITEENABLE] != 0);
}

void cRenderDevice::ApplyCulling() {
  const uint32_t mode = mState.renderStates[D3DRS_CULLMODE];
  mGl.Enable(cGlStateCache::eCapability::Cull, mode != D3DCULL_NONE);
  // With the upper-left origin GL still judges winding as Direct3D sees it on screen.
  if (mode != D3DCULL_NONE) mGl.FrontFace(mode == D3DCULL_CCW ? GL_CW : GL_CCW);
}

void cRenderDevice::ApplyBlending() {
  const auto& rs = mState.renderStates;
  const bool enabled = rs[D3DRS_ALPHABLENDENABLE] != 0;
  mGl.Enable(cGlStateCache::eCapability::Blend, enabled);
  if (!enabled) return;
  bool separate = rs[D3DRS_SEPARATEALPHABLENDENABLE] != 0;
  // Without separate alpha blending, alpha uses the colour factors and operation.
  GLenum sourceAlpha = BlendFactor(rs[separate ? D3DRS_SRCBLENDALPHA : D3DRS_SRCBLEND]);
  GLenum destAlpha = BlendFactor(rs[separate ? D3DRS_DESTBLENDALPHA : D3DRS_DESTBLEND]);
  mGl.BlendFunctions(BlendFactor(rs[D3DRS_SRCBLEND]), BlendFactor(rs[D3DRS_DESTBLEND]), sourceAlpha, destAlpha);
  mGl.BlendEquations(BlendEquation(rs[D3DRS_BLENDOP]), BlendEquation(rs[separate ? D3DRS_BLENDOPALPHA : D3DRS_BLENDOP]));
}

bool cRenderDevice::CheckPrimitive(D3DPRIMITIVETYPE type, uint32_t primitiveCount) const {
  if (type != D3DPT_TRIANGLELIST) {
    PlatformLog(kPlatformError, kSource, 0, "only triangle lists are drawn, not type %u", type);
    return false;
  }
  // Zero primitives or no stream source fail without a log line.
  return primitiveCount > 0 && mState.streamSource != nullptr;
}

const cVertexDeclaration* cRenderDevice::CurrentDeclaration() {
  if (mState.declaration != nullptr) return mState.declaration.get();
  // The same FVF as last time skips the map.
  if (mLastFvfDeclaration != nullptr && mLastFvf == mState.fvf) return mLastFvfDeclaration;
  auto& cached = mFvfDeclarations[mState.fvf];
  // An FVF that cannot be described stays null and is tried again next time; PrepareVertices logs
  // it.
  if (cached == nullptr) cached = cVertexDeclaration::FromFvf(mState.fvf);
  mLastFvf = mState.fvf;
  mLastFvfDeclaration = cached.get();
  return mLastFvfDeclaration;
}

void cRenderDevice::ApplyVertexInput(const cVertexDeclaration& declaration) {
  mGl.BindVertexArray(VertexArray(declaration));
  const cRenderBuffer::cGlCopy copy = mState.streamSource->GlCopy();
  // Listed so Present may move the buffer into the pool.
  NoteShareable(mState.streamSource);
  // A buffer in the pool keeps the pool's binding and is reached by a vertex number added to the
  // draw's, where its place starts on a whole vertex and the program does not number vertices.
  const uint32_t stride = mState.streamStride;
  // Stride 32 with the place at 4096 gives a shift of 128 vertices, and the binding stays at the
  // stream offset, the same for every buffer in that pool buffer; at 4100 the place is added to
  // the binding instead.
  const bool shifted = copy.offset != 0 && stride != 0 && copy.offset % stride == 0 &&
                       (mProgramDraw == nullptr || !mProgramDraw->ReadsVertexNumbers());
  mVertexShift = shifted ? int32_t(copy.offset / stride) : 0;
  mGl.BindVertexBuffer(copy.buffer, mState.streamOffset + (shifted ? 0 : copy.offset), stride);
}

// Each layout has a vertex array of its own, described once: a draw of another layout then binds
// that array rather than describing the slots anew.
uint32_t cRenderDevice::VertexArray(const cVertexDeclaration& declaration) {
  // The same declaration as last draw reuses its array without a look-up.
  if (declaration.Serial() == mLastLayout) return mLastLayoutArray;
  // Keyed by slot layout, so declarations with equal slots share one array.
  auto [found, added] = mVertexArrays.try_emplace(declaration.SlotsKey(), 0);
  if (added) {
    glGenVertexArrays(1, &found->second);
    // Bound before the format is described, so it lands in the new array; the cache records the
    // binding.
    mGl.BindVertexArray(found->second);
    declaration.ApplyFormatGl();
  }
  mLastLayout = declaration.Serial();
  mLastLayoutArray = found->second;
  return found->second;
}

void cRenderDevice::ShareDrawnBuffers() {
  for (const std::weak_ptr<cRenderBuffer>& drawn : mShareable) {
    // Buffers already destroyed are skipped.
    if (const std::shared_ptr<cRenderBuffer> buffer = drawn.lock()) buffer->Share();
  }
  // Emptied each frame; TakeShareNote lets a buffer be listed again after its Share.
  mShareable.clear();
}

// Checks the vertex range against the bound buffer, then binds it with its layout and the
// fixed-function program, or the program of a begun effect pass with the textures of its units.
bool cRenderDevice::PrepareVertices(uint64_t firstVertex, uint64_t lastVertex) {
  const cVertexDeclaration* declaration = CurrentDeclaration();
  if (declaration == nullptr) {
    PlatformLog(kPlatformError, kSource, 0, "vertex format %x cannot be drawn", mState.fvf);
    return false;
  }
  uint64_t stride = mState.streamStride, length = mState.streamSource->Length();
  // A last vertex beyond the length cannot fit with any stride, and keeps the product from wrapping.
  bool inside = firstVertex <= lastVertex && lastVertex <= length && (stride != 0 || lastVertex == 0) &&
                mState.streamOffset + lastVertex * stride + declaration->Extent() <= length;
  if (!inside) {
    PlatformLog(kPlatformError, kSource, 0, "draw reads vertices %llu to %llu past the buffer",
                static_cast<unsigned long long>(firstVertex), static_cast<unsigned long long>(lastVertex));
    return false;
  }
  ApplyDrawState();
  ApplyVertexInput(*declaration);
  // Without a begun effect pass the fixed-function program draws.
  if (mProgramDraw == nullptr) return mPipeline->Prepare(mState, *declaration, mGl);
  if (!mProgramDraw->PrepareDraw(mState, mGl)) return false;
  // An effect pass binds its program; the pipeline then binds the textures of the first four
  // stages.
  mPipeline->BindTextures(mState, kEffectTextureUnits, mGl);
  return true;
}

HRESULT cRenderDevice::DrawPrimitive(D3DPRIMITIVETYPE type, uint32_t startVertex, uint32_t primitiveCount) {
  DropReleased();
  if (!CheckPrimitive(type, primitiveCount)) return D3DERR_INVALIDCALL;
  // 64 bits, so three times a large count does not wrap; primitiveCount is above 0, so the last
  // vertex below is not before the first.
  uint64_t vertices = uint64_t(primitiveCount) * kTrianglesVertices;
  if (!PrepareVertices(startVertex, startVertex + vertices - 1)) return D3DERR_INVALIDCALL;
  mRecord.Add(eRecordedCall::Draw, 0, primitiveCount, startVertex);
  if (mObserver != nullptr) {
    mObserver->BeforeCall({.kind = cDrawObserver::cCall::eKind::DrawArrays, .first = int32_t(startVertex) + mVertexShift,
                           .count = uint32_t(vertices)});
  }
  // The shift reaches the vertices of a pool place from the pool buffer's start.
  glDrawArrays(GL_TRIANGLES, GLint(startVertex) + mVertexShift, GLsizei(vertices));
  return D3D_OK;
}

HRESULT cRenderDevice::DrawIndexedPrimitive(D3DPRIMITIVETYPE type, int32_t baseVertex, uint32_t, uint32_t,
                                            uint32_t startIndex, uint32_t primitiveCount) {
  DropReleased();
  if (!CheckPrimitive(type, primitiveCount) || mState.indices == nullptr) return D3DERR_INVALIDCALL;
  const cIndexBuffer& indices = *mState.indices;
  uint64_t count = uint64_t(primitiveCount) * kTrianglesVertices;
  // The sum is 64-bit, so a start near the top of 32 bits cannot wrap past the check.
  if (startIndex + count > indices.IndexCount()) {
    PlatformLog(kPlatformError, kSource, 0, "draw reads indices %u to %llu past the buffer", startIndex,
                static_cast<unsigned long long>(startIndex + count - 1));
    return D3DERR_INVALIDCALL;
  }
  // The range is scanned on the CPU copy: indices 5, 7, 6 give lowest 5, highest 7.
  uint32_t lowest = 0xFFFF, highest = 0;
  for (uint64_t i = startIndex; i < startIndex + count; ++i) {
    uint32_t index = indices.Index(uint32_t(i));
    lowest = std::min(lowest, index), highest = std::max(highest, index);
  }
  int64_t first = int64_t(lowest) + baseVertex, last = int64_t(highest) + baseVertex;
  // A negative base vertex that takes the lowest index below 0 fails.
  if (first < 0 || !PrepareVertices(uint64_t(first), uint64_t(last))) return D3DERR_INVALIDCALL;
  const cRenderBuffer::cGlCopy copy = mState.indices->GlCopy();
  NoteShareable(mState.indices);
  mGl.BindElementBuffer(copy.buffer);
  // Byte offset: the place's start plus 2 bytes per skipped index.
  const uint64_t indexOffset = copy.offset + uint64_t(startIndex) * 2;
  // The pool shift is added to the base vertex, as for unindexed draws.
  const int32_t glBaseVertex = baseVertex + mVertexShift;
  mRecord.Add(eRecordedCall::DrawIndexed, 0, primitiveCount, startIndex);
  if (mObserver != nullptr) {
    mObserver->BeforeCall({.kind = cDrawObserver::cCall::eKind::DrawElements, .count = uint32_t(count),
                           .lowest = lowest, .highest = highest, .indexOffset = indexOffset,
                           .baseVertex = glBaseVertex});
  }
  // The index range is known from the check above; handed over, it spares the driver its own scan.
  glDrawRangeElementsBaseVertex(GL_TRIANGLES, lowest, highest, GLsizei(count), GL_UNSIGNED_SHORT,
                                reinterpret_cast<const void*>(uintptr_t(indexOffset)), glBaseVertex);
  return D3D_OK;
}

HRESULT cRenderDevice::SetRenderTarget(uint32_t index, std::shared_ptr<cRenderSurface> surface) {
  if (index != 0 || surface == nullptr || surface->Texture() == nullptr || !surface->Texture()->IsRenderTarget()) {
    return D3DERR_INVALIDCALL;
  }
  mTarget = std::move(surface);
  const D3DSURFACE_DESC& desc = mTarget->GetDesc();
  // A new target gets a viewport covering all of it, depth 0 to 1.
  mState.viewport = {0, 0, desc.Width, desc.Height, 0, 1};
  mDrawStateDirty = true;
  return D3D_OK;
}

HRESULT cRenderDevice::GetRenderTarget(uint32_t index, std::shared_ptr<cRenderSurface>* surface) const {
  *surface = index == 0 ? mTarget : nullptr;
  return index == 0 ? D3D_OK : D3DERR_INVALIDCALL;
}

HRESULT cRenderDevice::GetDepthStencilSurface(std::shared_ptr<cRenderSurface>* surface) const {
  *surface = mDepthSurface;
  return D3D_OK;
}

HRESULT cRenderDevice::ColorFill(const std::shared_ptr<cRenderSurface>& surface, const RECT* rect, D3DCOLOR colour) {
  if (surface == nullptr || surface->Texture() == nullptr || !surface->Texture()->IsRenderTarget()) {
    return D3DERR_INVALIDCALL;
  }
  const D3DSURFACE_DESC& desc = surface->GetDesc();
  // No rectangle fills the whole surface.
  RECT area = rect != nullptr ? *rect : RECT{0, 0, int32_t(desc.Width), int32_t(desc.Height)};
  BindTarget(*surface);
  mGl.Enable(cGlStateCache::eCapability::Scissor, true);
  mGl.Scissor(area.left, area.top, std::max(area.right - area.left, 0), std::max(area.bottom - area.top, 0));
  mGl.ColorMask(0xF);
  // The scissor and colour mask now differ from the draw state.
  mDrawStateDirty = true;
  SetClearColour(colour);
  ObserveClear(GL_COLOR_BUFFER_BIT);
  glClear(GL_COLOR_BUFFER_BIT);
  return D3D_OK;
}

cRenderImage cRenderDevice::ReadSurface(const cRenderSurface& surface) {
  const D3DSURFACE_DESC& desc = surface.GetDesc();
  if (surface.Texture() == nullptr || !surface.Texture()->IsRenderTarget()) return {};
  cRenderImage image(desc.Width, desc.Height);
  BindTarget(surface);
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  // Row 0 of the target is the top of the picture, so the image's first row is its top.
  glReadPixels(0, 0, GLsizei(desc.Width), GLsizei(desc.Height), GL_BGRA, GL_UNSIGNED_BYTE, image.Pixels().data());
  return image;
}

cRenderImage cRenderDevice::ReadBackBuffer() { return ReadSurface(*mBackBuffer->GetSurfaceLevel(0)); }

size_t cRenderDevice::FixedFunctionProgramCount() const { return mPipeline->ProgramCount(); }
