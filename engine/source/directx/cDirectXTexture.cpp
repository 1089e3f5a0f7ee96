#include "source/directx/cDirectXTexture.h"

#include <algorithm>

#include "platform/image/D3dxImage.h"
#include "platform/image/GimImage.h"
#include "platform/image/PvrImage.h"
#include "platform/render/GlResources.h"
#include "platform/render/cRenderDevice.h"
#include "platform/render/cTexture.h"
#include "source/core/cLog.h"
#include "source/core/cMemoryStream.h"
#include "source/directx/GraphicsGlobals.h"
#include "source/directx/cDirectXGraphics.h"
#include "source/directx/cJpegDecoder.h"

namespace {

constexpr const char* kSourceFile = "source\\directx\\cDirectXTexture";
constexpr int32_t kFullColourCode = 2;
constexpr int32_t kBytesWithoutBitCount = 4;

struct cFormatCode {
  D3DFORMAT format;
  int32_t bitsPerPixel;
};

constexpr cFormatCode kFormatsByCode[] = {{D3DFMT_UNKNOWN, 0},   {D3DFMT_R8G8B8, 24}, {D3DFMT_A8R8G8B8, 32},
                                          {D3DFMT_X8R8G8B8, 0},  {D3DFMT_R5G6B5, 16}, {D3DFMT_A1R5G5B5, 16},
                                          {D3DFMT_A4R4G4B4, 16}, {D3DFMT_V8U8, 0},    {D3DFMT_YUY2, 0},
                                          {D3DFMT_DXT5, 0},      {D3DFMT_DXT3, 0},    {D3DFMT_DXT1, 0}};
constexpr int32_t kCodeCount = int32_t(sizeof(kFormatsByCode) / sizeof(kFormatsByCode[0]));

// Created textures count DXT5 as having alpha; loaded ones only the uncompressed formats.
bool CreatedCodeHasAlpha(int32_t code) { return code == 2 || code == 5 || code == 6 || code == 9; }
bool LoadedCodeHasAlpha(int32_t code) { return code == 2 || code == 5 || code == 6; }

// Every stage lets go of its texture: the one being destroyed may be bound anywhere.
void EmptyAllStages() {
  ClearStageBoundFlags();
  cRenderDevice* device = GetDevice();
  if (device == nullptr) return;
  for (uint32_t stage = 0; stage < kStageCount; ++stage) device->SetTexture(stage, nullptr);
}

// A texture-sized lock of level 0, or null bits.
cDirectXTexture::cLock LockLevel(cTexture& texture) {
  D3DLOCKED_RECT locked;
  if (texture.LockRect(0, &locked, nullptr, 0) != D3D_OK || locked.pBits == nullptr) return {};
  return {static_cast<uint8_t*>(locked.pBits), locked.Pitch, texture.GetLevelDesc().Height};
}

}  // namespace

D3DFORMAT D3DFormatFromTextureFormat(int32_t code) {
  return code > 0 && code < kCodeCount ? kFormatsByCode[code].format : D3DFMT_UNKNOWN;
}

int32_t TextureFormatFromD3D(D3DFORMAT format) {
  for (int32_t code = 1; code < kCodeCount; ++code) {
    if (kFormatsByCode[code].format == format) return code;
  }
  return 0;
}

int32_t TextureFormatBitsPerPixel(int32_t code) {
  return code > 0 && code < kCodeCount ? kFormatsByCode[code].bitsPerPixel : 0;
}

cDirectXTexture::cDirectXTexture(int32_t width, int32_t height, int32_t formatCode, D3DPOOL pool,
                                 bool renderTarget)
    : mHasAlpha(CreatedCodeHasAlpha(formatCode)),
      mImageRect{0, 0, width, height},
      mFormatCode(formatCode),
      mPool(pool) {
  cRenderDevice* device = GetDevice();
  const HRESULT result = device == nullptr || width <= 0 || height <= 0
                             ? D3DERR_INVALIDCALL
                             : device->CreateTexture(uint32_t(width), uint32_t(height), 1,
                                                     renderTarget ? D3DUSAGE_RENDERTARGET : 0,
                                                     D3DFormatFromTextureFormat(formatCode), pool, &mTexture);
  if (result != D3D_OK) {
    LogAt(cLog::kError, kSourceFile, 0, "Create texture failed ( %x ) w: %i, h: %i\n", unsigned(result),
          width, height);
    MakeEmpty();
    return;
  }
  mLevelDesc = mTexture->GetLevelDesc();
  if (renderTarget) mOnDeviceList = AddDeviceObject(this);
}

cDirectXTexture::cDirectXTexture(cMemoryStream& stream, int32_t formatCode, bool managed)
    : mPool(managed ? D3DPOOL_MANAGED : D3DPOOL_SYSTEMMEM) {
  const uint32_t position = stream.Position();
  const uint8_t* bytes =
      stream.Data() != nullptr && position < stream.Size() ? stream.Data() + position : nullptr;
  Load(bytes, bytes != nullptr ? stream.Size() - position : 0,
       formatCode != 0 ? formatCode : TextureFormatSetting);
}

// JPEG files go through the engine's own decoder, everything else D3DX reads through D3DX, and
// what neither takes goes to the engine's readers of other image formats.
void cDirectXTexture::Load(const uint8_t* bytes, size_t size, int32_t formatCode) {
  D3DXIMAGE_INFO info;
  const bool haveInfo = bytes != nullptr && D3DXGetImageInfoFromFileInMemory(bytes, size, &info) == D3D_OK;
  HRESULT result = E_FAIL;
  if (haveInfo && info.ImageFileFormat == D3DXIFF_JPG) {
    result = LoadJpeg(bytes, size);
    // A JPEG the decoder could not take all the way: no other reader will.
    if (result == D3D_OK && mTexture == nullptr) return FailLoad(E_FAIL);
  } else if (bytes != nullptr) {
    result = LoadWithD3dx(bytes, size, formatCode);
  }
  if (result != D3D_OK && bytes != nullptr) {
    switch (LoadWithOwnReaders(bytes, size)) {
      case eReaderResult::Loaded:
        result = D3D_OK;
        break;
      case eReaderResult::Failed:
        return MakeEmpty();
      case eReaderResult::Refused:
        break;
    }
  }
  if (result != D3D_OK) return FailLoad(result);
  mHasAlpha = LoadedCodeHasAlpha(mFormatCode);
  ScaleToImage();
}

// The result of creating the texture; D3D_OK with no texture when the file did not decode into it.
HRESULT cDirectXTexture::LoadJpeg(const uint8_t* bytes, size_t size) {
  cJpegDecoder decoder(bytes, size);
  uint32_t width = 0, height = 0;
  if (!decoder.ReadHeader(width, height)) return E_FAIL;
  const HRESULT result =
      D3DXCreateTexture(GetDevice(), width, height, 1, 0, D3DFMT_A8R8G8B8, mPool, &mTexture);
  if (result != D3D_OK) return result;
  const cLock lock = Lock();
  const bool decoded = lock.bits != nullptr && decoder.Decode(lock.bits, size_t(lock.pitch));
  if (lock.bits != nullptr) Unlock();
  if (!decoded) {
    mTexture.reset();
    return D3D_OK;
  }
  mImageRect = {0, 0, int32_t(width), int32_t(height)};
  mLevelDesc = mTexture->GetLevelDesc();
  mFormatCode = kFullColourCode;
  return D3D_OK;
}

HRESULT cDirectXTexture::LoadWithD3dx(const uint8_t* bytes, size_t size, int32_t formatCode) {
  D3DXIMAGE_INFO info;
  const HRESULT result = D3DXCreateTextureFromFileInMemoryEx(
      GetDevice(), bytes, size, D3DX_DEFAULT_NONPOW2, D3DX_DEFAULT_NONPOW2, 1, 0,
      D3DFormatFromTextureFormat(formatCode), mPool, D3DX_FILTER_NONE, D3DX_FILTER_NONE, 0, &info, nullptr,
      &mTexture);
  if (result != D3D_OK) return result;
  mImageRect = {0, 0, int32_t(info.Width), int32_t(info.Height)};
  mLevelDesc = mTexture->GetLevelDesc();
  mFormatCode = TextureFormatFromD3D(mLevelDesc.Format);
  return D3D_OK;
}

// The readers of image formats D3DX does not know (PVR, then GIM) go here, tried in that order on
// bytes nothing else took. Loaded: the reader made the texture and set the image rectangle, the
// level description and the format code. Failed: it took the bytes but could not make the
// texture, and logged why. Refused: not its format; the load goes on to its failure line.
cDirectXTexture::eReaderResult cDirectXTexture::LoadWithOwnReaders(const uint8_t* bytes, size_t size) {
  cPvrImage pvr;
  if (ReadPvrImage(bytes, size, pvr)) return LoadPvr(pvr);
  cGimImage gim;
  uint32_t width = 0, height = 0;
  if (!ReadGimImage(bytes, size, width, height, gim)) return eReaderResult::Refused;
  mTexture = CreateGimTexture(gim, GetDevice());
  if (mTexture == nullptr) return eReaderResult::Refused;
  mImageRect = {0, 0, int32_t(width), int32_t(height)};
  mLevelDesc = mTexture->GetLevelDesc();
  mFormatCode = TextureFormatFromD3D(mLevelDesc.Format);
  return eReaderResult::Loaded;
}

// A texture of the PVR image's size and format, its pixels converted into level 0. A lock that
// fails leaves the level as creation made it.
cDirectXTexture::eReaderResult cDirectXTexture::LoadPvr(const cPvrImage& image) {
  cRenderDevice* device = GetDevice();
  if (device == nullptr ||
      device->CreateTexture(image.width, image.height, 1, 0, image.format, mPool, &mTexture) != D3D_OK) {
    LogAt(cLog::kError, kSourceFile, 0, "Create texture failed\n");
    return eReaderResult::Failed;
  }
  mFormatCode = TextureFormatFromD3D(image.format);
  mImageRect = {0, 0, int32_t(image.width), int32_t(image.height)};
  const cLock lock = Lock();
  if (lock.bits != nullptr) {
    ConvertPvrPixels(image, lock.bits, uint32_t(lock.pitch));
    Unlock();
  }
  mLevelDesc = mTexture->GetLevelDesc();
  return eReaderResult::Loaded;
}

void cDirectXTexture::FailLoad(HRESULT result) {
  LogAt(cLog::kError, kSourceFile, 0, "Loading image failed: %x\n", unsigned(result));
  MakeEmpty();
}

void cDirectXTexture::ScaleToImage() {
  mTextureMatrix = D3DXMATRIX();
  if (mLevelDesc.Width == 0 || mLevelDesc.Height == 0) return;
  mTextureMatrix._11 = float(uint32_t(mImageRect.right)) / float(mLevelDesc.Width);
  mTextureMatrix._22 = float(uint32_t(mImageRect.bottom)) / float(mLevelDesc.Height);
}

void cDirectXTexture::SetTextureOffset(float u, float v) {
  mTextureMatrix._31 = u * mTextureMatrix._11;
  mTextureMatrix._32 = v * mTextureMatrix._22;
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

// The device and the stage flags belong to the GL thread. A texture let go of on a loader thread
// leaves its unbinding to the device, which empties the stages holding it before its next draw.
cDirectXTexture::~cDirectXTexture() {
  if (mOnDeviceList) RemoveDeviceObject(this);
  if (IsGlOwnerThread()) {
    EmptyAllStages();
  } else if (mTexture != nullptr && GetDevice() != nullptr) {
    GetDevice()->Release(mTexture);
  }
}

std::unique_ptr<cDirectXTexture> cDirectXTexture::CreateBackBufferSizeTexture() {
  std::shared_ptr<cRenderSurface> target;
  if (GetDevice() != nullptr) GetDevice()->GetRenderTarget(0, &target);
  const D3DSURFACE_DESC desc = target != nullptr ? target->GetDesc() : D3DSURFACE_DESC();
  return std::make_unique<cDirectXTexture>(int32_t(desc.Width), int32_t(desc.Height), kFullColourCode,
                                           D3DPOOL_DEFAULT, true);
}

void cDirectXTexture::Assign(const cDirectXTexture& other) {
  if (&other == this) return;
  mTexture = other.mTexture;
  mLevelDesc = other.mLevelDesc;
  mHasAlpha = other.mHasAlpha;
  mImageRect = other.mImageRect;
  mFormatCode = other.mFormatCode;
  mTextureMatrix = other.mTextureMatrix;
  mPool = other.mPool;
  // A copied flag alone would leave a listed texture on the list after it empties (the next reset
  // would reach it after deletion), or claim a place it never took.
  if (other.mOnDeviceList != mOnDeviceList) {
    if (other.mOnDeviceList) {
      AddDeviceObject(this);
    } else {
      RemoveDeviceObject(this);
    }
    mOnDeviceList = other.mOnDeviceList;
  }
}

cDirectXTexture::cLock cDirectXTexture::Lock() {
  return mTexture != nullptr ? LockLevel(*mTexture) : cLock();
}

void cDirectXTexture::Unlock() {
  if (mTexture != nullptr) mTexture->UnlockRect(0);
}

void cDirectXTexture::SetAsRenderTarget() {
  if (mTexture != nullptr && GetDevice() != nullptr)
    GetDevice()->SetRenderTarget(0, mTexture->GetSurfaceLevel(0));
}

void cDirectXTexture::Fill(D3DCOLOR colour) {
  if (mTexture != nullptr && GetDevice() != nullptr)
    GetDevice()->ColorFill(mTexture->GetSurfaceLevel(0), nullptr, colour);
}

void cDirectXTexture::SetImageSize(int32_t width, int32_t height) {
  mImageRect = {0, 0, width, height};
  if (mTexture != nullptr) {
    mLevelDesc = mTexture->GetLevelDesc();
    mFormatCode = TextureFormatFromD3D(mLevelDesc.Format);
  }
  ScaleToImage();
}

void cDirectXTexture::BindStage(uint32_t stage, uint32_t addressU, uint32_t addressV) const {
  cRenderDevice* device = GetDevice();
  if (stage >= kStageCount || device == nullptr) return;
  if (stage > 0) {
    StageBound[stage] = true;
    device->SetTextureStageState(stage, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
    device->SetTextureStageState(stage, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
  }
  device->SetSamplerState(stage, D3DSAMP_ADDRESSU, addressU);
  device->SetSamplerState(stage, D3DSAMP_ADDRESSV, addressV);
  device->SetTransform(D3DTS_TEXTURE0 + stage, mTextureMatrix);
  device->SetTextureStageState(stage, D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_COUNT2);
  device->SetTexture(stage, mTexture);
}

int32_t cDirectXTexture::MemorySize() const {
  const int32_t bits = TextureFormatBitsPerPixel(mFormatCode);
  const int32_t bytesPerPixel = bits != 0 ? bits / 8 : kBytesWithoutBitCount;
  return int32_t(mLevelDesc.Width) * int32_t(mLevelDesc.Height) * bytesPerPixel;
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

bool MergeAlphaImage(cTexture& alpha, cTexture& colour, uint32_t colourImageHeight,
                     uint32_t alphaImageHeight) {
  const int32_t colourBytes =
      TextureFormatBitsPerPixel(TextureFormatFromD3D(colour.GetLevelDesc().Format)) / 8;
  const int32_t alphaBytes = TextureFormatBitsPerPixel(TextureFormatFromD3D(alpha.GetLevelDesc().Format)) / 8;
  // Byte 3 of each colour texel and bytes 0 to 2 of each alpha texel must be in that texel.
  if (colourBytes != 4 || alphaBytes < 3) return false;
  const cDirectXTexture::cLock alphaLock = LockLevel(alpha);
  if (alphaLock.bits == nullptr) return false;
  const cDirectXTexture::cLock colourLock = LockLevel(colour);
  if (colourLock.bits == nullptr) {
    alpha.UnlockRect(0);
    return false;
  }
  const int32_t columns = std::min(colourLock.pitch / colourBytes, alphaLock.pitch / alphaBytes);
  const uint32_t rows = std::min({colourImageHeight, alphaImageHeight, colourLock.height, alphaLock.height});
  for (uint32_t y = 0; y < rows; ++y) {
    const uint8_t* source = alphaLock.bits + size_t(y) * alphaLock.pitch;
    uint8_t* texel = colourLock.bits + size_t(y) * colourLock.pitch;
    for (int32_t x = 0; x < columns; ++x, source += alphaBytes, texel += colourBytes) {
      texel[3] = uint8_t((source[0] + source[1] + source[2]) / 3);
    }
  }
  colour.UnlockRect(0);
  alpha.UnlockRect(0);
  return true;
}

void ClearDepthStencil() {
  if (GetDevice() != nullptr) GetDevice()->Clear(0, nullptr, D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL, 0, 1.0f, 0);
}
