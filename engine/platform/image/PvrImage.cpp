/*
 * Reads a legacy PVR header as little-endian words and checks the pixel type, flags, sides and
 * data length. It then either points the record at the file's uncompressed pixels or decompresses
 * PVRTC into pixels the record owns. ConvertPvrPixels later copies those rows into a locked level
 * and fixes the channel order. For uncompressed types, the file's bytes must outlive the record
 * until conversion.
 */
#include "platform/image/PvrImage.h"

#include "platform/image/PvrtcDecoding.h"
#include "platform/system/PlatformLog.h"

namespace {

constexpr const char* kSource = "platform\\image\\PvrImage";

// The first header word holds the header's size, which also decides where the pixels start.
constexpr uint32_t kVersion1HeaderSize = 44, kVersion2HeaderSize = 52;
constexpr size_t kHeightAt = 4, kWidthAt = 8, kFlagsAt = 16;
constexpr uint32_t kTypeMask = 0xFF, kTwiddled = 0x200, kCubeMap = 0x1000;
// Larger sides are taken by no device of the engine's kind, and would let a small PVRTC file
// ask for a huge decoded level.
constexpr uint32_t kMaxSide = 8192;

constexpr uint32_t kRgba4444 = 0x10, kRgba5551 = 0x11, kRgba8888 = 0x12, kRgb565 = 0x13, kRgb888 = 0x15;
constexpr uint32_t kPvrtc2 = 0x18, kPvrtc4 = 0x19;

struct cPixelType {
  uint32_t type;
  D3DFORMAT format;
  uint32_t bytesPerPixel;  // in the file; 0 for PVRTC
};

// Each pixel type the reader takes, with the device format it becomes; both PVRTC types decompress
// to four bytes per pixel.
constexpr cPixelType kPixelTypes[] = {
    {kRgba4444, D3DFMT_A4R4G4B4, 2}, {kRgba5551, D3DFMT_A1R5G5B5, 2}, {kRgba8888, D3DFMT_A8R8G8B8, 4},
    {kRgb565, D3DFMT_R5G6B5, 2},     {kRgb888, D3DFMT_R8G8B8, 3},     {kPvrtc2, D3DFMT_A8R8G8B8, 0},
    {kPvrtc4, D3DFMT_A8R8G8B8, 0},
};

const cPixelType* FindPixelType(uint32_t type) {
  for (const cPixelType& known : kPixelTypes) {
    if (known.type == type) return &known;
  }
  return nullptr;
}

bool IsPvrtc(uint32_t type) { return type == kPvrtc2 || type == kPvrtc4; }

// Also true for 0, but ReadPvrImage refuses zero sides before asking.
bool IsPowerOfTwo(uint32_t value) { return (value & (value - 1)) == 0; }

uint32_t Read32(const uint8_t* bytes, size_t at) {
  return uint32_t(bytes[at]) | uint32_t(bytes[at + 1]) << 8 | uint32_t(bytes[at + 2]) << 16 |
         uint32_t(bytes[at + 3]) << 24;
}

bool Refuse(const char* reason, uint32_t value) {
  PlatformLog(kPlatformError, kSource, 0, "PVR image refused: %s (%u)", reason, value);
  return false;
}

// Sides and size are checked already.
bool DecompressInto(cPvrImage& image, const uint8_t* data, size_t size) {
  image.ownedPixels.assign(size_t(image.width) * image.height * 4, 0);
  if (!DecompressPvrtc(data, size, image.pixelType == kPvrtc2, image.width, image.height, image.ownedPixels.data())) {
    // Emptied on failure, so OwnsPixels is false and no half-decoded pixels are kept.
    image.ownedPixels.clear();
    return false;
  }
  // The decoder writes R, G, B, A bytes, so the conversion must exchange red and blue.
  image.swapRedBlue = true;
  return true;
}

uint32_t BytesPerPixel(D3DFORMAT format) {
  switch (format) {
    case D3DFMT_A8R8G8B8: return 4;
    case D3DFMT_R8G8B8: return 3;
    // Every other format in the table is a 16-bit one.
    default: return 2;
  }
}

uint16_t Move16BitChannels(uint32_t type, uint16_t value) {
  switch (type) {
    // Moves the low nibble, alpha in RGBA4444, to the top, giving ARGB order; 0x1234 becomes
    // 0x4123.
    case kRgba4444: return uint16_t(value >> 4 | (value & 0xF) << 12);
    // The same for 5551: the low alpha bit moves to bit 15.
    case kRgba5551: return uint16_t(value >> 1 | (value & 1) << 15);
    default: return value;
  }
}

}  // namespace

bool ReadPvrImage(const uint8_t* bytes, size_t size, cPvrImage& image) {
  image = cPvrImage();
  // Too short for any header: false without a log line, since such bytes are not taken as PVR at
  // all.
  if (size < kVersion1HeaderSize) return false;
  const uint32_t headerSize = Read32(bytes, 0);
  // The header-size word serves as the signature, so any other value means not PVR, again without
  // a log line.
  if (headerSize != kVersion1HeaderSize && headerSize != kVersion2HeaderSize) return false;
  if (size < headerSize) return Refuse("header runs past the data", headerSize);

  const uint32_t flags = Read32(bytes, kFlagsAt);
  const uint32_t type = flags & kTypeMask;
  const cPixelType* pixelType = FindPixelType(type);
  if (pixelType == nullptr) return Refuse("pixel type is not read", type);
  if ((flags & kTwiddled) && !IsPvrtc(type)) return Refuse("twiddled pixels are not read", type);
  if (flags & kCubeMap) return Refuse("cube maps are not read", flags);

  image.width = Read32(bytes, kWidthAt);
  image.height = Read32(bytes, kHeightAt);
  image.pixelType = type;
  image.format = pixelType->format;
  if (image.width == 0 || image.width > kMaxSide) return Refuse("width out of range", image.width);
  if (image.height == 0 || image.height > kMaxSide) return Refuse("height out of range", image.height);

  if (IsPvrtc(type) && !(IsPowerOfTwo(image.width) && IsPowerOfTwo(image.height))) {
    return Refuse("PVRTC sides are not powers of two", image.width);
  }

  const uint8_t* data = bytes + headerSize;
  const size_t dataSize = size - headerSize;
  // PVRTC sizes come from the decoder, which counts at least 2 x 2 blocks. Uncompressed sizes are
  // width x height x file bytes per pixel; for example, 256 x 256 RGB888 needs 196608 bytes.
  const uint64_t levelSize = IsPvrtc(type) ? PvrtcDataSize(type == kPvrtc2, image.width, image.height)
                                           : uint64_t(image.width) * image.height * pixelType->bytesPerPixel;
  if (dataSize < levelSize) return Refuse("pixels run past the data", uint32_t(dataSize));
  if (!IsPvrtc(type)) {
    image.filePixels = data;
    return true;
  }
  return DecompressInto(image, data, dataSize);
}

void ConvertPvrPixels(const cPvrImage& image, uint8_t* bits, uint32_t pitch) {
  const uint32_t bytesPerPixel = BytesPerPixel(image.format);
  // Uncompressed RGBA8888 and RGB888 are stored red first, like decompressed PVRTC.
  const bool swap = image.swapRedBlue || image.pixelType == kRgba8888 || image.pixelType == kRgb888;
  for (uint32_t y = 0; y < image.height; ++y) {
    // Source rows are packed at width x bytes per pixel; only the target uses pitch.
    const uint8_t* source = image.Pixels() + size_t(y) * image.width * bytesPerPixel;
    uint8_t* target = bits + size_t(y) * pitch;
    for (uint32_t x = 0; x < image.width; ++x, source += bytesPerPixel, target += bytesPerPixel) {
      if (bytesPerPixel == 2) {
        // Read little-endian and written back the same way after the channels move.
        const uint16_t value = Move16BitChannels(image.pixelType, uint16_t(source[0] | source[1] << 8));
        target[0] = uint8_t(value);
        target[1] = uint8_t(value >> 8);
        continue;
      }
      for (uint32_t i = 0; i < bytesPerPixel; ++i) target[i] = source[i];
      // The copy comes first, then bytes 0 and 2 are overwritten from the source, so green and
      // alpha keep their places.
      if (swap) {
        target[0] = source[2];
        target[2] = source[0];
      }
    }
  }
}
