#pragma once
// The stand-in for the Direct3D 9 device: the same calls, states and conventions over OpenGL
// (3.3 core with clip control). It draws into its own back buffer, a framebuffer with a
// D24S8 depth-stencil buffer that every render target shares, and Present copies that picture
// to the window (flipped), or does nothing when headless. Draws run through the generated
// fixed-function pipeline. Conventions kept: row-vector matrices, clip depth 0..1, top-left
// origin for viewports, scissor rectangles, targets and textures, Direct3D 9 pixel centres,
// counter-clockwise culling and the other default states. While an effect's pass is begun, draws
// take its program instead, with the same textures and vertex inputs.
//
// Resources may be created and filled on any thread, and their owners may let go of them on any
// thread (Release); everything else, the device's state among it, runs on the thread that created
// the device, the only thread that calls GL.

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/render/D3dTypes.h"
#include "platform/render/D3dxMath.h"
#include "platform/render/cDeviceState.h"
#include "platform/render/cDrawObserver.h"
#include "platform/render/cGlStateCache.h"
#include "platform/render/cRenderBuffer.h"
#include "platform/render/cRenderImage.h"
#include "platform/render/cRenderRecord.h"

struct SDL_Window;
class cGlContext;
class cFixedFunctionPipeline;
class cProgramDraw;
class cIndexBuffer;
class cRenderQuery;
class cRenderSurface;
class cTexture;
class cVertexBuffer;
class cVertexDeclaration;

class cRenderDevice {
 public:
  // A device over a new context: the window's (SDL2, made with SDL_WINDOW_OPENGL) or, with no
  // window, a headless EGL one. A zero back-buffer size takes the window's size. Null (with a
  // log line) when no suitable GL context can be made.
  static std::unique_ptr<cRenderDevice> Create(const D3DPRESENT_PARAMETERS& parameters, SDL_Window* window);
  ~cRenderDevice();
  cRenderDevice(const cRenderDevice&) = delete;
  cRenderDevice& operator=(const cRenderDevice&) = delete;

  // Test switch: devices created after it report no shader support (version 0), so callers
  // take their fixed-function paths.
  static void SetReportShaders(bool report);
  // Test switch: devices created after it ask for power-of-two texture sides, as older hardware
  // does, so D3DX rounds the sizes of images it loads up.
  static void SetPowerOfTwoTextures(bool powerOfTwo);
  // Test switch: devices created after it take textures at most this wide and high and report
  // it as their largest texture size, as a card with a smaller limit does; 0 takes the driver's.
  static void SetMaxTextureSize(uint32_t size);

  void GetDeviceCaps(D3DCAPS9* caps) const { *caps = mCaps; }
  uint32_t GetAvailableTextureMem() const;
  const D3DPRESENT_PARAMETERS& PresentParameters() const { return mParameters; }

  // Device loss: never happens with GL by itself; MarkLost lets tests walk the recovery path.
  HRESULT TestCooperativeLevel() const { return mLost ? D3DERR_DEVICENOTRESET : D3D_OK; }
  void MarkLost() { mLost = true; }
  // Re-creates the back buffer at the new size and returns every state to its default. Fails
  // while any default-pool resource (render-target texture, dynamic buffer) is still alive.
  HRESULT Reset(D3DPRESENT_PARAMETERS& parameters);

  HRESULT BeginScene() { return D3D_OK; }
  HRESULT EndScene() { return D3D_OK; }
  HRESULT Present();

  // Clears the viewport (within the scissor rectangle while scissoring); rectangles are not
  // supported (count must be 0).
  HRESULT Clear(uint32_t count, const RECT* rects, uint32_t flags, D3DCOLOR colour, float z, uint32_t stencil);
  HRESULT SetViewport(const D3DVIEWPORT9& viewport);
  HRESULT GetViewport(D3DVIEWPORT9* viewport) const;
  HRESULT SetScissorRect(const RECT& rect);

  HRESULT SetRenderState(D3DRENDERSTATETYPE state, uint32_t value);
  HRESULT GetRenderState(D3DRENDERSTATETYPE state, uint32_t* value) const;
  HRESULT SetTextureStageState(uint32_t stage, D3DTEXTURESTAGESTATETYPE state, uint32_t value);
  HRESULT SetSamplerState(uint32_t sampler, D3DSAMPLERSTATETYPE state, uint32_t value);
  HRESULT SetTransform(D3DTRANSFORMSTATETYPE state, const D3DXMATRIX& matrix);
  HRESULT GetTransform(D3DTRANSFORMSTATETYPE state, D3DXMATRIX* matrix) const;
  HRESULT SetMaterial(const D3DMATERIAL9& material);
  HRESULT SetLight(uint32_t index, const D3DLIGHT9& light);
  HRESULT LightEnable(uint32_t index, bool enable);
  HRESULT SetTexture(uint32_t stage, std::shared_ptr<cTexture> texture);
  // Any thread: the owner of a texture or a vertex buffer lets go of it. The stages or the stream
  // that still hold it are emptied on the GL thread before its next binding of either kind, draw
  // or present, so nothing draws from it again.
  void Release(std::weak_ptr<const void> resource);

  // Resource creation: any thread. Textures have one level whatever count is asked.
  HRESULT CreateTexture(uint32_t width, uint32_t height, uint32_t levels, uint32_t usage, D3DFORMAT format,
                        D3DPOOL pool, std::shared_ptr<cTexture>* texture) const;
  HRESULT CreateVertexBuffer(uint32_t length, uint32_t usage, uint32_t fvf, D3DPOOL pool,
                             std::shared_ptr<cVertexBuffer>* buffer) const;
  HRESULT CreateIndexBuffer(uint32_t length, uint32_t usage, D3DFORMAT format, D3DPOOL pool,
                            std::shared_ptr<cIndexBuffer>* buffer) const;
  HRESULT CreateVertexDeclaration(const D3DVERTEXELEMENT9* elements,
                                  std::shared_ptr<cVertexDeclaration>* declaration) const;
  HRESULT CreateQuery(uint32_t type, std::unique_ptr<cRenderQuery>* query) const;

  HRESULT SetStreamSource(uint32_t stream, std::shared_ptr<cVertexBuffer> buffer, uint32_t offset, uint32_t stride);
  HRESULT SetFVF(uint32_t fvf);
  HRESULT SetVertexDeclaration(std::shared_ptr<cVertexDeclaration> declaration);
  HRESULT SetIndices(std::shared_ptr<cIndexBuffer> indices);

  // Triangle lists only. Draws that would read past their buffers are refused with a log line.
  HRESULT DrawPrimitive(D3DPRIMITIVETYPE type, uint32_t startVertex, uint32_t primitiveCount);
  HRESULT DrawIndexedPrimitive(D3DPRIMITIVETYPE type, int32_t baseVertex, uint32_t minIndex, uint32_t vertexCount,
                               uint32_t startIndex, uint32_t primitiveCount);

  // One render target (index 0). Setting one resets the viewport to the whole target.
  HRESULT SetRenderTarget(uint32_t index, std::shared_ptr<cRenderSurface> surface);
  HRESULT GetRenderTarget(uint32_t index, std::shared_ptr<cRenderSurface>* surface) const;
  HRESULT GetDepthStencilSurface(std::shared_ptr<cRenderSurface>* surface) const;
  // Fills a render-target surface, whole or a rectangle.
  HRESULT ColorFill(const std::shared_ptr<cRenderSurface>& surface, const RECT* rect, D3DCOLOR colour);

  // The pixels of a render-target surface (the back buffer included), top row first.
  cRenderImage ReadSurface(const cRenderSurface& surface);
  cRenderImage ReadBackBuffer();

  // Code that called GL itself (a tool, a bench) tells the device so: what it believes GL holds
  // is dropped, and the next draw sets its whole state again.
  void ForgetGlState();

  // While set, draws use the program draw (an effect's begun pass) in place of the fixed-function
  // pipeline; null returns to fixed function. The program draw must outlive its time here.
  void SetProgramDraw(cProgramDraw* draw) { mProgramDraw = draw; }
  cProgramDraw* ProgramDraw() const { return mProgramDraw; }

  // A bench or tool that records the frame's GL calls hears of each as it is made; null: none.
  void SetDrawObserver(cDrawObserver* observer) { mObserver = observer; }

  cRenderRecord& Record() { return mRecord; }
  const cDeviceState& State() const { return mState; }
  size_t FixedFunctionProgramCount() const;

 private:
  cRenderDevice(std::unique_ptr<cGlContext> context, const D3DPRESENT_PARAMETERS& parameters);
  bool InitGl();
  bool CreateBackBuffer();
  void ShowBlackFrame(int width, int height);
  void BindTarget(const cRenderSurface& surface);
  // The back buffer's depth-stencil renderbuffer, shared by every target.
  uint32_t DepthBuffer();
  // A buffer drawn unchanged moves into the pool at the next present.
  template <class Buffer>
  void NoteShareable(const std::shared_ptr<Buffer>& buffer) {
    if (buffer->TakeShareNote()) mShareable.emplace_back(buffer);
  }
  uint32_t VertexArray(const cVertexDeclaration& declaration);
  // Moves the buffers drawn this frame into the pool, now that no draw waits to read it.
  void ShareDrawnBuffers();
  void ApplyDrawState();
  void ApplyScissor();
  void ApplyDepth();
  void ApplyCulling();
  void ApplyBlending();
  const cVertexDeclaration* CurrentDeclaration();
  void ApplyVertexInput(const cVertexDeclaration& declaration);
  bool PrepareVertices(uint64_t firstVertex, uint64_t lastVertex);
  bool CheckPrimitive(D3DPRIMITIVETYPE type, uint32_t primitiveCount) const;
  void DropReleased();
  void ObserveClear(uint32_t buffers);

  std::unique_ptr<cGlContext> mContext;
  D3DPRESENT_PARAMETERS mParameters;
  D3DCAPS9 mCaps;
  bool mLost = false;
  cDeviceState mState;
  cRenderRecord mRecord;
  cDrawObserver* mObserver = nullptr;
  // The window's drawable size when the context was made or at the last present.
  int mShownWidth = 0;
  int mShownHeight = 0;
  cGlStateCache mGl;
  // Set by every call that changes what ApplyDrawState sets, or GL's state behind it.
  bool mDrawStateDirty = true;
  std::unique_ptr<cFixedFunctionPipeline> mPipeline;
  cProgramDraw* mProgramDraw = nullptr;
  std::unordered_map<uint32_t, std::shared_ptr<cVertexDeclaration>> mFvfDeclarations;
  uint32_t mLastFvf = 0;
  const cVertexDeclaration* mLastFvfDeclaration = nullptr;
  std::shared_ptr<cTexture> mBackBuffer;
  std::shared_ptr<cRenderSurface> mTarget;
  std::shared_ptr<cRenderSurface> mDepthSurface;
  uint32_t mDepthBuffer = 0;  // none until DepthBuffer makes it
  uint32_t mDepthGeneration = 0;
  // A vertex array per layout (by its slots key), and the last layout's.
  std::unordered_map<std::string, uint32_t> mVertexArrays;
  uint64_t mLastLayout = 0;
  uint32_t mLastLayoutArray = 0;
  // Vertices the bound buffer's place in the pool lies into its shared buffer, added to the draw's.
  int32_t mVertexShift = 0;
  // Buffers drawn since the last present that could move into the pool.
  std::vector<std::weak_ptr<cRenderBuffer>> mShareable;
  // Resources let go of on other threads, until the GL thread drops them from its state.
  std::mutex mReleasedLock;
  std::vector<std::weak_ptr<const void>> mReleased;
  std::atomic<bool> mHasReleased{false};
};
