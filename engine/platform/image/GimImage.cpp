/*
 * Reads GIM files and turns them into textures. ReadGimImage checks the signature and reads the
 * root block. It finds the picture block among the root's children, then the image block and the
 * optional palette block among the picture's, and passes copies of their own data to
 * cGimImage::Assign. DecodeGimImage writes that image as A8R8G8B8 texels: DXT blocks directly,
 * other formats row by row, unswizzled first when needed, and then FillEdges adds the edge copies.
 * CreateGimTexture makes a one-level texture and runs DecodeGimImage on its locked level 0.
 */
#include "platform/image/GimImage.h"

#include <cstring>
#include <vector>

#include "platform/image/D3dxImage.h"
#include "platform/image/GimPixels.h"
#include "platform/render/cTexture.h"
#include "platform/system/PlatformLog.h"

namespace {

constexpr const char* kSource = "platform\\image\\GimImage";

// "MIG.00.1PSP" and its terminating zero.
constexpr char kSignature[12] = "MIG.00.1PSP";
// The root block header sits right after the 16 bytes at the start, so a file needs at least 32
// bytes.
constexpr size_t kRootAt = 16, kBlockHeaderBytes = 16, kMinFileSize = kRootAt + kBlockHeaderBytes;
constexpr uint32_t kPictureBlock = 3, kImageBlock = 4, kPaletteBlock = 5;
constexpr uint32_t kBlockSide = 4;

uint32_t Read16(const uint8_t* bytes) { return uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8; }
uint32_t Read32(const uint8_t* bytes) { return Read16(bytes) | Read16(bytes + 2) << 16; }

// Returns false so that callers can return Refuse(...); value is the offset or size that failed.
bool Refuse(const char* reason, uint64_t value) {
  PlatformLog(kPlatformError, kSource, 0, "GIM image refused: %s (%llu)", reason,
              static_cast<unsigned long long>(value));
  return false;
}

// A block header; offsets count from the start of the block (at, from the start of the file).
struct cBlock {
  // at is the block's offset in the file, and childOffset and dataOffset count from it.
  size_t at = 0;
  uint32_t type = 0;
  uint32_t size = 0;
  uint32_t childOffset = 0;
  uint32_t dataOffset = 0;

  size_t End() const { return at + size; }
  size_t FirstChild() const { return at + childOffset; }
};

// The block at `at` must hold at least its header and lie inside its parent, which ends at
// parentEnd, so that the walk over siblings always moves on and stays inside.
bool ReadBlock(const uint8_t* bytes, size_t at, size_t parentEnd, cBlock& block) {
  // Callers pass an at no greater than parentEnd, so the subtraction cannot wrap. Since every
  // accepted block has at least 16 bytes, the next sibling always lies past it.
  if (parentEnd - at < kBlockHeaderBytes) return Refuse("block header runs past its parent", at);
  block.at = at;
  // Header layout: a 16-bit type at byte 0, then the 32-bit size, child offset and data offset at
  // bytes 4, 8 and 12.
  block.type = Read16(bytes + at);
  block.size = Read32(bytes + at + 4);
  block.childOffset = Read32(bytes + at + 8);
  block.dataOffset = Read32(bytes + at + 12);
  if (block.size < kBlockHeaderBytes) return Refuse("block is smaller than its header", block.size);
  if (block.size > parentEnd - at) return Refuse("block runs past its parent", block.size);
  return true;
}

// Own data from the data offset to the child offset, children from there to the end.
bool HasSoundOffsets(const cBlock& block) {
  // The block's own data runs from dataOffset to childOffset and its children run from childOffset
  // to size. OwnData and FindChild rely on these bounds.
  if (block.dataOffset >= kBlockHeaderBytes && block.dataOffset <= block.childOffset && block.childOffset <= block.size) {
    return true;
  }
  return Refuse("block offsets lie outside the block", block.at);
}

// Damaged means a log line has already been written, so callers return false without logging
// again.
enum class eFound { Yes, No, Damaged };

// The first child of the type; Damaged when a block before it, or the parent's offsets, are.
eFound FindChild(const uint8_t* bytes, const cBlock& parent, uint32_t type, cBlock& found) {
  if (!HasSoundOffsets(parent)) return eFound::Damaged;
  // Each step moves to the end of the block just read, which ReadBlock keeps within the parent. A
  // parent whose childOffset equals its size has no children and gives No.
  for (size_t at = parent.FirstChild(); at < parent.End(); at = found.End()) {
    if (!ReadBlock(bytes, at, parent.End(), found)) return eFound::Damaged;
    if (found.type == type) return eFound::Yes;
  }
  return eFound::No;
}

std::vector<uint8_t> OwnData(const uint8_t* bytes, const cBlock& block) {
  // Requires HasSoundOffsets(block) to have passed, so that the range lies inside the block.
  return {bytes + block.at + block.dataOffset, bytes + block.FirstChild()};
}

void WriteTexel(uint8_t* bits, uint32_t pitch, uint32_t x, uint32_t y, uint32_t colour) {
  uint8_t* texel = bits + size_t(y) * pitch + size_t(x) * 4;
  for (int i = 0; i < 4; ++i) texel[i] = uint8_t(colour >> (8 * i));
}

void DecodeBlocks(const cGimImage& image, uint8_t* bits, uint32_t pitch) {
  const uint32_t blockBytes = GimBytesPerBlock(image.Format());
  // Blocks cover the image in columns of ceil(width / 4). With width 10 there are 3 columns, and
  // the texels at x 10 and 11 of the last column are dropped.
  const uint32_t columns = (image.Width() + kBlockSide - 1) / kBlockSide;
  const uint32_t rows = (image.Height() + kBlockSide - 1) / kBlockSide;
  uint32_t texels[16];
  for (uint32_t row = 0; row < rows; ++row) {
    for (uint32_t column = 0; column < columns; ++column) {
      // Blocks are stored in row order, blockBytes apart.
      DecodeGimBlock(image.Format(), image.Pixels() + (size_t(row) * columns + column) * blockBytes, texels);
      for (uint32_t i = 0; i < 16; ++i) {
        const uint32_t x = column * kBlockSide + i % kBlockSide, y = row * kBlockSide + i / kBlockSide;
        if (x < image.Width() && y < image.Height()) WriteTexel(bits, pitch, x, y, texels[i]);
      }
    }
  }
}

void DecodeRows(const cGimImage& image, const uint8_t* pixels, uint8_t* bits, uint32_t pitch) {
  const uint32_t format = image.Format();
  const uint32_t bytesPerPixel = GimBitsPerPixel(format) / 8;
  // Copied once per image rather than fetched for each pixel.
  const std::array<uint32_t, cGimImage::kPaletteSize> palette = image.Palette();
  for (uint32_t y = 0; y < image.Height(); ++y) {
    const uint8_t* row = pixels + size_t(y) * image.Stride();
    for (uint32_t x = 0; x < image.Width(); ++x) {
      // Colour formats read their 2 or 4 bytes directly. Index formats look the index up in the
      // palette, after masking it to its low 8 bits.
      const uint32_t colour = IsGimColourFormat(format) ? GimColour(format, row + size_t(x) * bytesPerPixel)
                                                        : palette[GimIndex(format, row, x) & 0xFF];
      WriteTexel(bits, pitch, x, y, colour);
    }
  }
}

void FillEdges(const cGimImage& image, uint8_t* bits, uint32_t pitch) {
  const uint32_t width = image.Width(), height = image.Height();
  // Edge copies are written only where the texture is larger than the image. With width 7 in a
  // texture 8 wide, column 7 first takes column 6 and is then overwritten by column 0, because it
  // is both column Width and the last column.
  const uint32_t lastColumn = image.TextureWidth() - 1, lastRow = image.TextureHeight() - 1;
  if (width <= lastColumn) {
    for (uint32_t y = 0; y < height; ++y) {
      uint8_t* row = bits + size_t(y) * pitch;
      std::memcpy(row + size_t(width) * 4, row + size_t(width - 1) * 4, 4);
      std::memcpy(row + size_t(lastColumn) * 4, row, 4);
    }
  }
  // The rows are copied after the columns and span the full texture width, so the new rows carry
  // the filled columns too.
  if (height <= lastRow) {
    const size_t rowBytes = size_t(image.TextureWidth()) * 4;
    std::memcpy(bits + size_t(height) * pitch, bits + size_t(height - 1) * pitch, rowBytes);
    std::memcpy(bits + size_t(lastRow) * pitch, bits, rowBytes);
  }
}

}  // namespace

bool ReadGimImage(const uint8_t* bytes, size_t size, uint32_t& width, uint32_t& height, cGimImage& image) {
  width = height = 0;
  // The comparison covers 12 bytes, the terminating zero included. A mismatch returns false
  // without a log line, because such bytes are taken as not a GIM file.
  if (size < kMinFileSize || std::memcmp(bytes, kSignature, sizeof kSignature) != 0) return false;
  cBlock root, picture, imageBlock, paletteBlock;
  // The root block may reach the end of the file.
  if (!ReadBlock(bytes, kRootAt, size, root)) return false;
  switch (FindChild(bytes, root, kPictureBlock, picture)) {
    // FindChild has already logged the damage.
    case eFound::Damaged: return false;
    case eFound::No: return Refuse("no picture block", 0);
    case eFound::Yes: break;
  }
  switch (FindChild(bytes, picture, kImageBlock, imageBlock)) {
    case eFound::Damaged: return false;
    case eFound::No: return Refuse("no image block", 0);
    case eFound::Yes: break;
  }
  // The palette search starts again at the picture's first child, wherever the image block was
  // found, and a missing palette is allowed.
  const eFound palette = FindChild(bytes, picture, kPaletteBlock, paletteBlock);
  // FindChild checks only the parent's offsets, so the offsets of the blocks it found are checked
  // here before OwnData reads their data.
  if (palette == eFound::Damaged || !HasSoundOffsets(imageBlock)) return false;
  if (palette == eFound::Yes && !HasSoundOffsets(paletteBlock)) return false;
  if (!image.Assign(OwnData(bytes, imageBlock), palette == eFound::Yes ? OwnData(bytes, paletteBlock) : std::vector<uint8_t>())) {
    return false;
  }
  width = image.Width();
  height = image.Height();
  return true;
}

void DecodeGimImage(const cGimImage& image, uint8_t* bits, uint32_t pitch) {
  if (IsGimBlockFormat(image.Format())) {
    DecodeBlocks(image, bits, pitch);
  } else if (image.IsSwizzled()) {
    // The buffer starts zero-filled, so any parts UnswizzleGim skips decode from zero bytes.
    std::vector<uint8_t> unswizzled(size_t(image.Stride()) * image.StoredRows());
    UnswizzleGim(image.Pixels(), image.PixelBytes(), image.Stride(), image.StoredRows(), unswizzled.data());
    DecodeRows(image, unswizzled.data(), bits, pitch);
  } else {
    DecodeRows(image, image.Pixels(), bits, pitch);
  }
  FillEdges(image, bits, pitch);
}

std::shared_ptr<cTexture> CreateGimTexture(const cGimImage& image, cRenderDevice* device) {
  std::shared_ptr<cTexture> texture;
  // One level with no usage flags in the managed pool, sized TextureWidth x TextureHeight rather
  // than Width x Height.
  if (D3DXCreateTexture(device, image.TextureWidth(), image.TextureHeight(), 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED,
                        &texture) != D3D_OK) {
    return nullptr;
  }
  D3DLOCKED_RECT locked;
  // If the lock fails, the shared_ptr releases the texture as it goes out of scope.
  if (texture->LockRect(0, &locked, nullptr, 0) != D3D_OK) return nullptr;
  DecodeGimImage(image, static_cast<uint8_t*>(locked.pBits), uint32_t(locked.Pitch));
  texture->UnlockRect(0);
  return texture;
}
