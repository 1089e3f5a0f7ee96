/*
 * Checks GIM image and palette data before cGimImage keeps them. ReadHeader reads the 48-byte
 * header both kinds share, checks that the level/frame table and every offset in it fall inside
 * the data, and takes the first offset as the pixel start. ReadImageFacts and ReadPaletteFacts
 * then check the format and that the pixels or entries fit after that start. Assign runs both
 * checks before moving either buffer in, so a kept buffer is always one that passed. Palette
 * converts the entries with GimColour.
 */
#include "platform/image/cGimImage.h"

#include <algorithm>
#include <utility>

#include "platform/image/GimPixels.h"
#include "platform/system/PlatformLog.h"

namespace {

constexpr const char* kSource = "platform\\image\\cGimImage";

// The image header at the start of image and palette data; offsets from the start of the data.
constexpr size_t kHeaderBytes = 48;
constexpr size_t kFormatAt = 4, kOrderAt = 6, kWidthAt = 8, kHeightAt = 10, kBitsAt = 12;
constexpr size_t kPitchAlignmentAt = 14, kHeightAlignmentAt = 16, kTableAt = 24, kLevelCountAt = 42;
constexpr size_t kFrameCountAt = 46;
constexpr uint32_t kBlockSide = 4;

// Little-endian: the bytes 0x34, 0x12 read as 0x1234.
uint32_t Read16(const std::vector<uint8_t>& data, size_t at) { return uint32_t(data[at]) | uint32_t(data[at + 1]) << 8; }
uint32_t Read32(const std::vector<uint8_t>& data, size_t at) { return Read16(data, at) | Read16(data, at + 2) << 16; }

// Multiple must not be zero; callers refuse zero alignments first. RoundUp(10, 4) is 12.
uint64_t RoundUp(uint64_t value, uint64_t multiple) { return (value + multiple - 1) / multiple * multiple; }

// The sides come from 16-bit fields, so the loop ends by 65536. PowerOfTwoAtLeast(100) is 128, and
// 0 or 1 give 1.
uint32_t PowerOfTwoAtLeast(uint32_t value) {
  uint32_t power = 1;
  while (power < value) power <<= 1;
  return power;
}

// Returns false so that callers can return its result directly.
bool Refuse(const char* what, const char* reason, uint64_t value) {
  PlatformLog(kPlatformError, kSource, 0, "GIM %s refused: %s (%llu)", what, reason,
              static_cast<unsigned long long>(value));
  return false;
}

}  // namespace

bool cGimImage::ReadHeader(const std::vector<uint8_t>& data, const char* what, cDataFacts& facts) {
  const size_t size = data.size();
  if (size < kHeaderBytes) return Refuse(what, "header runs past the data", size);
  facts.format = Read16(data, kFormatAt);
  facts.swizzled = Read16(data, kOrderAt) != 0;
  facts.width = Read16(data, kWidthAt);
  facts.height = Read16(data, kHeightAt);

  const uint64_t tableAt = Read32(data, kTableAt);
  // One 4-byte offset per level per frame. At most 65535 × 65535 entries, so entries * 4 cannot
  // overflow 64 bits.
  const uint64_t entries = uint64_t(Read16(data, kLevelCountAt)) * Read16(data, kFrameCountAt);
  if (entries == 0) return Refuse(what, "level table is empty", 0);
  // Testing tableAt first keeps size - tableAt from wrapping below zero.
  if (tableAt > size || entries * 4 > size - tableAt) return Refuse(what, "level table runs past the data", tableAt);
  for (uint64_t i = 0; i < entries; ++i) {
    const uint32_t entry = Read32(data, size_t(tableAt + 4 * i));
    // Every entry, not just the first, must be inside the data. This keeps pixelsAt below size, so
    // later size - pixelsAt cannot wrap.
    if (entry >= size) return Refuse(what, "level table entry points past the data", entry);
  }
  // The first entry is level 0 of frame 0, the only level decoded.
  facts.pixelsAt = Read32(data, size_t(tableAt));
  return true;
}

bool cGimImage::ReadImageFacts(const std::vector<uint8_t>& data, cDataFacts& facts) {
  if (!ReadHeader(data, "image", facts)) return false;
  if (facts.format > kGimDxt5) return Refuse("image", "pixel format is not read", facts.format);
  if (facts.width == 0 || facts.height == 0) return Refuse("image", "size is zero", facts.width);

  uint64_t required = 0;
  facts.storedRows = facts.height;
  if (IsGimBlockFormat(facts.format)) {
    // Blocks cover 4×4 pixels, partial ones counted whole: a 10×6 image takes 3 × 2 blocks.
    required = uint64_t((facts.width + kBlockSide - 1) / kBlockSide) * ((facts.height + kBlockSide - 1) / kBlockSide) *
               GimBytesPerBlock(facts.format);
  } else {
    const uint32_t bits = Read16(data, kBitsAt);
    if (bits != GimBitsPerPixel(facts.format)) return Refuse("image", "bits per pixel do not match the format", bits);
    const uint32_t pitchAlignment = Read16(data, kPitchAlignmentAt);
    if (pitchAlignment == 0) return Refuse("image", "pitch alignment is zero", 0);
    // Row bits are padded to a multiple of the alignment in bytes. For 4 bits per pixel, width 33
    // and alignment 16, the 132 bits round up to 256, giving a stride of 32 bytes.
    facts.stride = uint32_t(RoundUp(uint64_t(bits) * facts.width, 8 * uint64_t(pitchAlignment)) / 8);
    if (facts.swizzled) {
      const uint32_t heightAlignment = Read16(data, kHeightAlignmentAt);
      if (heightAlignment == 0) return Refuse("image", "height alignment is zero", 0);
      // Swizzled data stores whole alignment-high bands, so padding rows count toward the required
      // bytes.
      facts.storedRows = uint32_t(RoundUp(facts.height, heightAlignment));
    }
    required = uint64_t(facts.stride) * facts.storedRows;
  }
  if (required > data.size() - facts.pixelsAt) return Refuse("image", "pixels run past the data", required);
  return true;
}

bool cGimImage::ReadPaletteFacts(const std::vector<uint8_t>& data, cDataFacts& facts) {
  if (!ReadHeader(data, "palette", facts)) return false;
  if (!IsGimColourFormat(facts.format)) return Refuse("palette", "pixel format is not read", facts.format);
  // Only the first 256 entries are ever read, so only those need to fit.
  const uint64_t required = uint64_t(std::min(facts.width, kPaletteSize)) * GimBitsPerPixel(facts.format) / 8;
  if (required > data.size() - facts.pixelsAt) return Refuse("palette", "entries run past the data", required);
  return true;
}

bool cGimImage::Assign(std::vector<uint8_t> imageData, std::vector<uint8_t> paletteData) {
  *this = cGimImage();
  cDataFacts image, palette;
  if (!ReadImageFacts(imageData, image)) return false;
  if (!paletteData.empty() && !ReadPaletteFacts(paletteData, palette)) return false;
  mImageData = std::move(imageData);
  mPaletteData = std::move(paletteData);
  mImage = image;
  mPalette = palette;
  // Each side rounds up on its own: a 100×300 image gets a 128×512 texture.
  mTextureWidth = PowerOfTwoAtLeast(image.width);
  mTextureHeight = PowerOfTwoAtLeast(image.height);
  return true;
}

std::array<uint32_t, cGimImage::kPaletteSize> cGimImage::Palette() const {
  std::array<uint32_t, kPaletteSize> colours{};
  // Without palette data every colour stays 0.
  if (mPaletteData.empty()) return colours;
  const uint32_t entryBytes = GimBitsPerPixel(mPalette.format) / 8;
  const uint8_t* entries = mPaletteData.data() + mPalette.pixelsAt;
  // The same 256 cap as ReadPaletteFacts, so every entry read was checked to be inside the data.
  for (uint32_t i = 0; i < std::min(mPalette.width, kPaletteSize); ++i) {
    colours[i] = GimColour(mPalette.format, entries + size_t(i) * entryBytes);
  }
  return colours;
}
