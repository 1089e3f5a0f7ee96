#include "source/directx/cDirectXTexture.h"

#include "platform/render/cRenderDevice.h"
#include "platform/render/cTexture.h"
#include "source/core/cLog.h"
#include "source/directx/GraphicsGlobals.h"
#include "source/directx/cDirectXGraphics.h"

namespace {

constexpr const char* kSourceFile = "source\\directx\\cDirectXTexture";
constexpr int32_t kFullColourCode = 2;

constexpr D3DFORMAT kFormatsByCode[] = {D3DFMT_UNKNOWN,  D3DFMT_R8G8B8,   D3DFMT_A8R8G8B8, D3DFMT_X8R8G8B8,
                                        D3DFMT_R5G6B5,   D3DFMT_A1R5G5B5, D3DFMT_A4R4G4B4, D3DFMT_V8U8,
                                        D3DFMT_YUY2,     D3DFMT_DXT5,     D3DFMT_DXT3,     D3DFMT_DXT1};
constexpr int32_t kCodeCount = int32_t(sizeof(kFormatsByCode) / sizeof(kFormatsByCode[0]));

bool CodeHasAlpha(int32_t code) { return code == 2 || code == 5 || code == 6 || code == 9; }

// Every stage lets go of its texture: the one being destroyed may be bound anywhere.
void EmptyAllStages() {
  ClearStageBoundFlags();
  cRenderDevice* device = GetDevice();
  if (device == nullptr) return;
  for (uint32_t stage = 0; stage < kStageCount; ++stage) device->SetTexture(stage, nullptr);
}

}  // namespace

D3DFORMAT D3DFormatFromTextureFormat(int32_t code) {
  return code > 0 && code < kCodeCount ? kFormatsByCode[code] : D3DFMT_UNKNOWN;
}

int32_t TextureFormatFromD3D(D3DFORMAT format) {
  for (int32_t code = 1; code < kCodeCount; ++code) {
    if (kFormatsByCode[code] == format) return code;
  }
  return 0;
}

cDirectXTexture::cDirectXTexture(int32_t width, int32_t height, int32_t formatCode, D3DPOOL pool, bool renderTarget)
    : mHasAlpha(CodeHasAlpha(formatCode)), mImageRect{0, 0, width, height}, mFormatCode(formatCode), mPool(pool) {
  cRenderDevice* device = GetDevice();
  const HRESULT result =
      device == nullptr || width <= 0 || height <= 0
          ? D3DERR_INVALIDCALL
          : device->CreateTexture(uint32_t(width), uint32_t(height), 1, renderTarget ? D3DUSAGE_RENDERTARGET : 0,
                                  D3DFormatFromTextureFormat(formatCode), pool, &mTexture);
  if (result != D3D_OK) {
    LogAt(cLog::kError, kSourceFile, 0, "Create texture failed ( %x ) w: %i, h: %i\n", unsigned(result), width, height);
    MakeEmpty();
    return;
  }
  mLevelDesc = mTexture->GetLevelDesc();
  if (renderTarget) mOnDeviceList = AddDeviceObject(this);
}

void cDirectXTexture::MakeEmpty() {
  mTexture.reset();
  mLevelDesc = D3DSURFACE_DESC();
  mHasAlpha = false;
  mImageRect = RECT();
  mFormatCode = 0;
  mTextureMatrix = D3DXMATRIX();
  mPool = kNoPool;
}

cDirectXTexture::~cDirectXTexture() {
  if (mOnDeviceList) RemoveDeviceObject(this);
  EmptyAllStages();
}

std::unique_ptr<cDirectXTexture> cDirectXTexture::CreateBackBufferSizeTexture() {
  std::shared_ptr<cRenderSurface> target;
  if (GetDevice() != nullptr) GetDevice()->GetRenderTarget(0, &target);
  const D3DSURFACE_DESC desc = target != nullptr ? target->GetDesc() : D3DSURFACE_DESC();
  return std::make_unique<cDirectXTexture>(int32_t(desc.Width), int32_t(desc.Height), kFullColourCode,
                                           D3DPOOL_DEFAULT, true);
}

void cDirectXTexture::SetAsRenderTarget() {
  if (mTexture != nullptr && GetDevice() != nullptr) GetDevice()->SetRenderTarget(0, mTexture->GetSurfaceLevel(0));
}

void cDirectXTexture::Fill(D3DCOLOR colour) {
  if (mTexture != nullptr && GetDevice() != nullptr) GetDevice()->ColorFill(mTexture->GetSurfaceLevel(0), nullptr, colour);
}

void cDirectXTexture::OnLostDevice() {
  EmptyAllStages();
  mTexture.reset();
}

void cDirectXTexture::OnResetDevice() {
  if (GetDevice() == nullptr) return;
  GetDevice()->CreateTexture(mLevelDesc.Width, mLevelDesc.Height, 1, mLevelDesc.Usage, mLevelDesc.Format,
                             mLevelDesc.Pool, &mTexture);
}

void UnbindTextureStage(uint32_t stage) {
  cRenderDevice* device = GetDevice();
  if (stage == 0 || stage >= kStageCount || !StageBound[stage] || device == nullptr) return;
  device->SetTextureStageState(stage, D3DTSS_COLOROP, D3DTOP_DISABLE);
  device->SetTextureStageState(stage, D3DTSS_ALPHAOP, D3DTOP_DISABLE);
  device->SetTexture(stage, nullptr);
}
