/*
 * Create validates a request and builds the texture. LockRect and UnlockRect hand out and take
 * back a pointer into the CPU byte copy under mLock. GlTexture makes the GL texture on first use
 * and uploads the copy whenever an unlock has marked it changed. Formats map to GL upload
 * parameters through TransferOf, and compressed DXT data is decoded to 32-bit pixels before
 * upload. Render targets have no CPU copy and get GL storage without data.
 */
#include "platform/render/cTexture.h"

#include "platform/render/GlApi.h"
#include "platform/render/GlResources.h"

namespace {

// The GL format and type that read one texel of a Direct3D format in its memory layout.
struct cPixelTransfer {
  GLenum format;
  GLenum type;
  bool opaque;  // formats without alpha read as alpha 1
};

cPixelTransfer TransferOf(D3DFORMAT format) {
  switch (format) {
    // X8R8G8B8 bytes are B, G, R, X in memory, read as GL_BGRA; the X byte is hidden by the alpha
    // swizzle GlTexture sets for opaque formats.
    case D3DFMT_X8R8G8B8: return {GL_BGRA, GL_UNSIGNED_BYTE, true};
    case D3DFMT_R8G8B8: return {GL_BGR, GL_UNSIGNED_BYTE, true};
    // R5G6B5 keeps red in the top five bits, which GL_UNSIGNED_SHORT_5_6_5 with GL_RGB reads as
    // the first component.
    case D3DFMT_R5G6B5: return {GL_RGB, GL_UNSIGNED_SHORT_5_6_5, true};
    case D3DFMT_X1R5G5B5: return {GL_BGRA, GL_UNSIGNED_SHORT_1_5_5_5_REV, true};
    case D3DFMT_A1R5G5B5: return {GL_BGRA, GL_UNSIGNED_SHORT_1_5_5_5_REV, false};
    case D3DFMT_A4R4G4B4: return {GL_BGRA, GL_UNSIGNED_SHORT_4_4_4_4_REV, false};
    // Every format not listed, such as A8R8G8B8, is read as 8-bit BGRA with its alpha.
    default: return {GL_BGRA, GL_UNSIGNED_BYTE, false};
  }
}

// Right and bottom are exclusive, so {0, 0, Width, Height} is the whole level and an empty
// rectangle is refused.
bool IsRectInside(const RECT& rect, const D3DSURFACE_DESC& desc) {
  return rect.left >= 0 && rect.top >= 0 && rect.left < rect.right && rect.top < rect.bottom &&
         uint32_t(rect.right) <= desc.Width && uint32_t(rect.bottom) <= desc.Height;
}

}  // namespace

HRESULT cTexture::Create(uint32_t width, uint32_t height, uint32_t usage, D3DFORMAT format, D3DPOOL pool,
                         uint32_t maxSize, std::shared_ptr<cTexture>& texture) {
  texture.reset();
  cTextureLayout layout = TextureLayout(format, width, height);
  bool renderTarget = (usage & D3DUSAGE_RENDERTARGET) != 0;
  if (!layout.supported) return D3DERR_NOTAVAILABLE;
  // Checked after the layout, so an unknown format reports D3DERR_NOTAVAILABLE even when its size
  // is also bad.
  if (width == 0 || height == 0 || width > maxSize || height > maxSize) return D3DERR_INVALIDCALL;
  if (renderTarget && (pool != D3DPOOL_DEFAULT || layout.compressed)) return D3DERR_INVALIDCALL;
  D3DSURFACE_DESC desc;
  desc.Format = format;
  desc.Type = D3DRTYPE_TEXTURE;
  desc.Usage = usage;
  desc.Pool = pool;
  desc.Width = width;
  desc.Height = height;
  texture = std::make_shared<cTexture>(desc, layout);
  return D3D_OK;
}

cTexture::cTexture(const D3DSURFACE_DESC& desc, const cTextureLayout& layout)
    : mDesc(desc), mLayout(layout), mSurface(this, {desc.Format, D3DRTYPE_SURFACE, desc.Usage, desc.Pool, 0, 0,
                                                    desc.Width, desc.Height}) {
  // Render targets have no CPU copy, so mBytes stays empty for them.
  if (!IsRenderTarget()) mBytes.assign(mLayout.Size(), 0);
  // Default-pool textures are counted while alive; the destructor takes the count back down.
  if (mDesc.Pool == D3DPOOL_DEFAULT) AddDefaultPoolResource(1);
}

cTexture::~cTexture() {
  if (mDesc.Pool == D3DPOOL_DEFAULT) AddDefaultPoolResource(-1);
  mGlTexture.Delete(eGlObject::Texture);
}

HRESULT cTexture::LockRect(uint32_t level, D3DLOCKED_RECT* locked, const RECT* rect, uint32_t) {
  if (locked == nullptr) return D3DERR_INVALIDCALL;
  *locked = {};
  RECT whole{0, 0, int32_t(mDesc.Width), int32_t(mDesc.Height)};
  const RECT& area = rect != nullptr ? *rect : whole;
  std::lock_guard lock(mLock);
  // Checked under the lock so two threads cannot both see mLocked false and lock the same copy.
  if (level != 0 || IsRenderTarget() || mLocked || !IsRectInside(area, mDesc)) return D3DERR_INVALIDCALL;
  size_t offset;
  if (mLayout.compressed) {
    // DXT data is stored in 4x4 blocks. A rectangle at (8, 12) starts at block row 3 and block
    // column 2, so the offset is 3 pitches plus 2 block sizes.
    if (area.left % 4 != 0 || area.top % 4 != 0) return D3DERR_INVALIDCALL;
    offset = size_t(area.top / 4) * mLayout.pitch + size_t(area.left / 4) * mLayout.bytesPerUnit;
  } else {
    offset = size_t(area.top) * mLayout.pitch + size_t(area.left) * mLayout.bytesPerUnit;
  }
  mLocked = true;
  locked->Pitch = int32_t(mLayout.pitch);
  // The caller writes through pBits outside the lock until the unlock, which is why the upload
  // skips a locked copy.
  locked->pBits = mBytes.data() + offset;
  return D3D_OK;
}

HRESULT cTexture::UnlockRect(uint32_t level) {
  std::lock_guard lock(mLock);
  if (level != 0 || !mLocked) return D3DERR_INVALIDCALL;
  mLocked = false;
  // The release pairs with the acquire in GlTexture, so the uploading thread sees the bytes
  // written before this unlock.
  mChanged.store(true, std::memory_order_release);
  return D3D_OK;
}

std::shared_ptr<cRenderSurface> cTexture::GetSurfaceLevel(uint32_t level) {
  if (level != 0) return nullptr;
  // The aliasing constructor makes the surface pointer share ownership of the texture, so the
  // surface cannot outlive it.
  return std::shared_ptr<cRenderSurface>(shared_from_this(), &mSurface);
}

uint32_t cTexture::GlTexture() {
  GLuint name = mGlTexture.Get();
  if (name == 0) {
    // Binding a new name changes the active unit's texture behind the state cache, so the cache is
    // told first.
    NoteGlBindingChange(eGlBinding::Texture);
    glGenTextures(1, &name);
    mGlTexture.Set(name);
    glBindTexture(GL_TEXTURE_2D, name);
    // A single level keeps GL from treating the texture as incomplete for lack of mipmaps.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    if (TransferOf(mDesc.Format).opaque) glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_ONE);
    if (IsRenderTarget()) {
      // Render targets get storage without data and have nothing to upload, so mChanged is
      // cleared.
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, GLsizei(mDesc.Width), GLsizei(mDesc.Height), 0, GL_BGRA,
                   GL_UNSIGNED_BYTE, nullptr);
      mChanged = false;
    } else {
      mChanged = true;
    }
  }
  if (mChanged.load(std::memory_order_acquire)) UploadUnlocked();
  return name;
}

// A copy locked now is being written; the texture keeps its last picture until the unlock.
void cTexture::UploadUnlocked() {
  std::lock_guard lock(mLock);
  if (mLocked || !mChanged) return;
  mChanged = false;
  Upload();
}

void cTexture::Upload() {
  NoteGlBindingChange(eGlBinding::Texture);
  glBindTexture(GL_TEXTURE_2D, mGlTexture.Get());
  // Rows of 3- or 2-byte texels need not start on 4-byte boundaries, so the unpack alignment is 1.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  GLsizei width = GLsizei(mDesc.Width), height = GLsizei(mDesc.Height);
  if (mLayout.compressed) {
    std::vector<uint32_t> pixels;
    DecodeDxt(mDesc.Format, mBytes, mDesc.Width, mDesc.Height, pixels);
    // The decoded pixels are tightly packed, so any row length left set is cleared.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_BGRA, GL_UNSIGNED_BYTE, pixels.data());
    return;
  }
  cPixelTransfer transfer = TransferOf(mDesc.Format);
  // The row length in texels is the pitch over the bytes per texel; for example, a 256-byte pitch
  // of 4-byte texels gives 64. It is reset afterwards so it does not affect other uploads.
  glPixelStorei(GL_UNPACK_ROW_LENGTH, GLint(mLayout.pitch / mLayout.bytesPerUnit));
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, transfer.format, transfer.type, mBytes.data());
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
}
