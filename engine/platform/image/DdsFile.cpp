/*
 * Reads and writes DDS files that hold one 2-D texture level, with every field little-endian at a
 * fixed offset from the start of the file. ReadDdsInfo checks the magic, the two header sizes, the
 * caps and the pixel format. It also checks that level 0, as TextureLayout sizes it, lies within
 * the bytes after the 128-byte header. ReadDds and CopyDdsLevel depend on that check and copy the
 * level without bounds tests of their own. WriteDds builds the same 128-byte header and appends
 * the image's bytes.
 */
#include "platform/image/DdsFile.h"

#include <cstring>

#include "platform/render/TextureFormats.h"
#include "platform/system/PlatformLog.h"

namespace {

constexpr const char* kSource = "platform\\image\\DdsFile";

constexpr uint32_t kMagic = MakeFourCc('D', 'D', 'S', ' ');
constexpr size_t kHeaderSize = 124;
// The level starts after the 4-byte magic and the 124-byte header, at byte 128.
constexpr size_t kDataOffset = 4 + kHeaderSize;
constexpr uint32_t kPixelFormatSize = 32;
// Larger sides would overflow the layout arithmetic; no device takes them anyway.
constexpr uint32_t kMaxSide = 1u << 16;

// Header fields, as offsets from the start of the file.
constexpr size_t kSizeAt = 4, kFlagsAt = 8, kHeightAt = 12, kWidthAt = 16, kPitchAt = 20, kMipCountAt = 28;
constexpr size_t kPixelFormatAt = 76, kCapsAt = 108, kCaps2At = 112;

constexpr uint32_t kFlagCaps = 0x1, kFlagHeight = 0x2, kFlagWidth = 0x4, kFlagPitch = 0x8;
constexpr uint32_t kFlagPixelFormat = 0x1000, kFlagMipCount = 0x20000, kFlagLinearSize = 0x80000;
constexpr uint32_t kPixelAlpha = 0x1, kPixelFourCc = 0x4, kPixelRgb = 0x40;
constexpr uint32_t kCapsTexture = 0x1000;
constexpr uint32_t kCaps2CubeOrVolume = 0x200 | 0x200000;

// Little-endian, as every DDS field is; the caller keeps at + 3 inside the bytes.
uint32_t Read32(const uint8_t* bytes, size_t at) {
  return uint32_t(bytes[at]) | uint32_t(bytes[at + 1]) << 8 | uint32_t(bytes[at + 2]) << 16 |
         uint32_t(bytes[at + 3]) << 24;
}

void Write32(std::vector<uint8_t>& bytes, size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = uint8_t(value >> (8 * i));
}

// The four channel masks follow the pixel format's size, flags, FourCC and bit count, so they
// start 16 bytes into it.
bool IsMaskSet(const uint8_t* bytes, uint32_t red, uint32_t green, uint32_t blue, uint32_t alpha) {
  size_t masks = kPixelFormatAt + 16;
  return Read32(bytes, masks) == red && Read32(bytes, masks + 4) == green &&
         Read32(bytes, masks + 8) == blue && Read32(bytes, masks + 12) == alpha;
}

// Compressed files are recognised only by a DXT1, DXT3 or DXT5 FourCC. Uncompressed ones need the
// RGB flag, 32 bits per pixel and one of two mask sets. The alpha flag with a zero alpha mask
// gives X8R8G8B8; an alpha mask of 0xFF000000 without the alpha flag gives D3DFMT_UNKNOWN.
D3DFORMAT PixelFormat(const uint8_t* bytes) {
  uint32_t flags = Read32(bytes, kPixelFormatAt + 4);
  if (flags & kPixelFourCc) {
    uint32_t fourCc = Read32(bytes, kPixelFormatAt + 8);
    bool known = fourCc == D3DFMT_DXT1 || fourCc == D3DFMT_DXT3 || fourCc == D3DFMT_DXT5;
    return known ? fourCc : D3DFMT_UNKNOWN;
  }
  if (!(flags & kPixelRgb) || Read32(bytes, kPixelFormatAt + 12) != 32) return D3DFMT_UNKNOWN;
  bool alpha = (flags & kPixelAlpha) && IsMaskSet(bytes, 0xFF0000u, 0xFF00u, 0xFFu, 0xFF000000u);
  if (alpha) return D3DFMT_A8R8G8B8;
  return IsMaskSet(bytes, 0xFF0000u, 0xFF00u, 0xFFu, 0) ? D3DFMT_X8R8G8B8 : D3DFMT_UNKNOWN;
}

// Returns false so that each check can end with return Refuse(...).
bool Refuse(size_t size, const char* reason) {
  PlatformLog(kPlatformError, kSource, 0, "DDS image of %zu bytes refused: %s", size, reason);
  return false;
}

}  // namespace

bool ReadDdsInfo(const uint8_t* bytes, size_t size, D3DXIMAGE_INFO& info) {
  // Cleared first, so a refused file leaves the info at its defaults.
  info = D3DXIMAGE_INFO();
  // The size test comes before any field is read, so every later Read32 of the header stays within
  // the first 128 bytes.
  if (size < kDataOffset || Read32(bytes, 0) != kMagic) return Refuse(size, "no DDS header");
  if (Read32(bytes, kSizeAt) != kHeaderSize || Read32(bytes, kPixelFormatAt) != kPixelFormatSize) {
    return Refuse(size, "header sizes are wrong");
  }
  if (Read32(bytes, kCaps2At) & kCaps2CubeOrVolume) return Refuse(size, "cube maps and volumes are not read");
  uint32_t width = Read32(bytes, kWidthAt), height = Read32(bytes, kHeightAt);
  if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide)
    return Refuse(size, "size out of range");
  D3DFORMAT format = PixelFormat(bytes);
  if (format == D3DFMT_UNKNOWN) return Refuse(size, "pixel format is not read");
  // size is at least 128 here, so the subtraction cannot wrap. The test covers level 0, the only
  // level this file reads.
  if (TextureLayout(format, width, height).Size() > size - kDataOffset)
    return Refuse(size, "level runs past the data");
  uint32_t mipCount = Read32(bytes, kMipCountAt);
  info.Width = width;
  info.Height = height;
  info.Depth = 1;
  // Without the mip-count flag, or with a count of 0, the file is taken as a single level.
  info.MipLevels = (Read32(bytes, kFlagsAt) & kFlagMipCount) && mipCount > 0 ? mipCount : 1;
  info.Format = format;
  info.ResourceType = D3DRTYPE_TEXTURE;
  info.ImageFileFormat = D3DXIFF_DDS;
  return true;
}

bool ReadDds(const uint8_t* bytes, size_t size, cImage& image) {
  D3DXIMAGE_INFO info;
  if (!ReadDdsInfo(bytes, size, info)) return false;
  const uint8_t* level = bytes + kDataOffset;
  // Copies level 0 alone, exactly the bytes the bounds test in ReadDdsInfo covered.
  std::vector<uint8_t> levelBytes(level, level + TextureLayout(info.Format, info.Width, info.Height).Size());
  return image.Assign(info.Width, info.Height, info.Format, std::move(levelBytes));
}

// info must come from ReadDdsInfo on the same bytes, because its bounds test is what keeps these
// copies inside them. Each row of rows must take pitch bytes.
void CopyDdsLevel(const uint8_t* bytes, const D3DXIMAGE_INFO& info, const cImageRows& rows) {
  const cTextureLayout layout = TextureLayout(info.Format, info.Width, info.Height);
  for (uint32_t row = 0; row < layout.rows; ++row) {
    std::memcpy(rows.Row(row), bytes + kDataOffset + size_t(row) * layout.pitch, layout.pitch);
  }
}

std::vector<uint8_t> WriteDds(const cImage& image) {
  D3DFORMAT format = image.Format();
  bool compressed = format == D3DFMT_DXT1 || format == D3DFMT_DXT3 || format == D3DFMT_DXT5;
  // Empty images, and formats other than the five this file reads, give an empty vector with
  // nothing logged.
  if (image.IsEmpty() || (!compressed && format != D3DFMT_A8R8G8B8 && format != D3DFMT_X8R8G8B8)) return {};
  cTextureLayout layout = TextureLayout(format, image.Width(), image.Height());
  std::vector<uint8_t> bytes(kDataOffset, 0);
  Write32(bytes, 0, kMagic);
  Write32(bytes, kSizeAt, kHeaderSize);
  // For DXT the pitch field holds the whole level's size, marked by the linear-size flag;
  // otherwise it holds one row's bytes, marked by the pitch flag.
  uint32_t sizeFlag = compressed ? kFlagLinearSize : kFlagPitch;
  Write32(bytes, kFlagsAt, kFlagCaps | kFlagHeight | kFlagWidth | kFlagPixelFormat | sizeFlag);
  Write32(bytes, kHeightAt, image.Height());
  Write32(bytes, kWidthAt, image.Width());
  Write32(bytes, kPitchAt, uint32_t(compressed ? layout.Size() : layout.pitch));
  Write32(bytes, kPixelFormatAt, kPixelFormatSize);
  // The DXT D3DFORMAT values are FourCC codes, so the format is written as the FourCC itself, and
  // PixelFormat reads it back the same way.
  if (compressed) {
    Write32(bytes, kPixelFormatAt + 4, kPixelFourCc);
    Write32(bytes, kPixelFormatAt + 8, format);
  } else {
    // These masks are the ones PixelFormat requires, so a written file reads back with its format.
    bool alpha = format == D3DFMT_A8R8G8B8;
    Write32(bytes, kPixelFormatAt + 4, kPixelRgb | (alpha ? kPixelAlpha : 0));
    Write32(bytes, kPixelFormatAt + 12, 32);
    Write32(bytes, kPixelFormatAt + 16, 0xFF0000u);
    Write32(bytes, kPixelFormatAt + 20, 0xFF00u);
    Write32(bytes, kPixelFormatAt + 24, 0xFFu);
    Write32(bytes, kPixelFormatAt + 28, alpha ? 0xFF000000u : 0);
  }
  Write32(bytes, kCapsAt, kCapsTexture);
  // The image's bytes follow the header unchanged as level 0.
  bytes.insert(bytes.end(), image.Bytes().begin(), image.Bytes().end());
  return bytes;
}
