#include "platform/image/PvrtcDecoding.h"

#include <algorithm>
#include <array>

namespace {

constexpr uint32_t kBlockHeight = 4;
constexpr uint32_t kBlockBytes = 8;
constexpr uint32_t kMinBlocks = 2;

// Modulation weights out of 8 for the four 2-bit values.
constexpr std::array<uint32_t, 4> kWeights = {0, 3, 5, 8};
// In the punch-through mode of 4-bit blocks value 2 is half way and fully transparent.
constexpr std::array<uint32_t, 4> kPunchThroughWeights = {0, 4, 4, 8};
constexpr uint32_t kPunchThroughValue = 2;

// Modes of a 2-bit block whose mode bit is set: which neighbours fill the pixels between the
// stored ones.
enum class eFill { Both, Horizontal, Vertical };

bool IsPowerOfTwo(uint32_t value) { return value != 0 && (value & (value - 1)) == 0; }

uint32_t Read32(const uint8_t* bytes) {
  return uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 | uint32_t(bytes[3]) << 24;
}

uint32_t Widen3To5(uint32_t value) { return value << 2 | value >> 1; }
uint32_t Widen4To5(uint32_t value) { return value << 1 | value >> 3; }

// Red, green and blue in 5 bits, alpha in 4.
struct cColour {
  uint32_t r, g, b, a;
};

// Colour A sits in the low half of the colour word below bit 0 (the modulation mode): opaque
// 5-5-4 when bit 15 is set, else 3-4-4-3 with alpha first.
cColour ColourA(uint32_t word) {
  if (word & 0x8000) return {word >> 10 & 31, word >> 5 & 31, Widen4To5(word >> 1 & 15), 15};
  return {Widen4To5(word >> 8 & 15), Widen4To5(word >> 4 & 15), Widen3To5(word >> 1 & 7), (word >> 12 & 7) << 1};
}

// Colour B fills the high half: opaque 5-5-5, or 3-4-4-4.
cColour ColourB(uint32_t word) {
  const uint32_t half = word >> 16;
  if (half & 0x8000) return {half >> 10 & 31, half >> 5 & 31, half & 31, 15};
  return {Widen4To5(half >> 8 & 15), Widen4To5(half >> 4 & 15), Widen4To5(half & 15), (half >> 12 & 7) << 1};
}

class cPvrtcLevel {
 public:
  cPvrtcLevel(const uint8_t* data, bool twoBitMode, uint32_t width, uint32_t height)
      : mData(data),
        mTwoBit(twoBitMode),
        mBlockWidth(twoBitMode ? 8 : 4),
        mColumns(std::max(width / mBlockWidth, kMinBlocks)),
        mRows(std::max(height / kBlockHeight, kMinBlocks)) {}

  // R, G, B, A bytes of a pixel.
  std::array<uint8_t, 4> Pixel(uint32_t x, uint32_t y) const {
    bool punchThrough = false;
    const uint32_t weight = ModulationWeight(x, y, punchThrough);
    const std::array<uint32_t, 4> a = Upscaled(x, y, ColourA);
    const std::array<uint32_t, 4> b = Upscaled(x, y, ColourB);
    std::array<uint8_t, 4> pixel{};
    for (size_t c = 0; c < 4; ++c) pixel[c] = uint8_t((a[c] * (8 - weight) + b[c] * weight) / 8);
    if (punchThrough) pixel[3] = 0;
    return pixel;
  }

 private:
  // Morton order: y takes the even bits and x the odd ones as far as the smaller side reaches;
  // the rest of the longer side's coordinate follows above them.
  uint32_t BlockIndex(uint32_t column, uint32_t row) const {
    uint32_t index = 0, shift = 0;
    for (uint32_t bit = 1; bit < mColumns && bit < mRows; bit <<= 1, ++shift) {
      if (row & bit) index |= 1u << (2 * shift);
      if (column & bit) index |= 2u << (2 * shift);
    }
    return index | (mColumns > mRows ? column : row) >> shift << (2 * shift);
  }

  const uint8_t* Block(uint32_t column, uint32_t row) const {
    return mData + size_t(BlockIndex(column % mColumns, row % mRows)) * kBlockBytes;
  }
  uint32_t ModulationWord(uint32_t x, uint32_t y) const { return Read32(Block(x / mBlockWidth, y / kBlockHeight)); }
  uint32_t ColourWord(uint32_t x, uint32_t y) const { return Read32(Block(x / mBlockWidth, y / kBlockHeight) + 4); }

  // A colour image at a pixel in 8 bits per channel: each block's colour sits at the block's
  // centre, and a pixel mixes the four centres around it by distance.
  std::array<uint32_t, 4> Upscaled(uint32_t x, uint32_t y, cColour (*colourOf)(uint32_t)) const {
    const uint32_t shiftedX = x + mColumns * mBlockWidth - mBlockWidth / 2;
    const uint32_t shiftedY = y + mRows * kBlockHeight - kBlockHeight / 2;
    const uint32_t left = shiftedX / mBlockWidth, top = shiftedY / kBlockHeight;
    const uint32_t fx = shiftedX % mBlockWidth, fy = shiftedY % kBlockHeight;
    const uint32_t weights[4] = {(mBlockWidth - fx) * (kBlockHeight - fy), fx * (kBlockHeight - fy),
                                 (mBlockWidth - fx) * fy, fx * fy};
    const cColour corners[4] = {colourOf(Read32(Block(left, top) + 4)), colourOf(Read32(Block(left + 1, top) + 4)),
                                colourOf(Read32(Block(left, top + 1) + 4)),
                                colourOf(Read32(Block(left + 1, top + 1) + 4))};
    std::array<uint32_t, 4> sum{};
    for (int i = 0; i < 4; ++i) {
      sum[0] += weights[i] * corners[i].r;
      sum[1] += weights[i] * corners[i].g;
      sum[2] += weights[i] * corners[i].b;
      sum[3] += weights[i] * corners[i].a;
    }
    // Sums are 16 (8 x 4 blocks: 32) times a 5- or 4-bit channel; the shifts widen to 8 bits.
    if (mTwoBit) {
      for (uint32_t& channel : sum) channel >>= 1;
    }
    return {(sum[0] >> 6) + (sum[0] >> 1), (sum[1] >> 6) + (sum[1] >> 1), (sum[2] >> 6) + (sum[2] >> 1),
            (sum[3] >> 4) + sum[3]};
  }

  uint32_t ModulationWeight(uint32_t x, uint32_t y, bool& punchThrough) const {
    if (!mTwoBit) {
      const uint32_t value = ModulationWord(x, y) >> (2 * (y % 4 * 4 + x % 4)) & 3;
      if ((ColourWord(x, y) & 1) == 0) return kWeights[value];
      punchThrough = value == kPunchThroughValue;
      return kPunchThroughWeights[value];
    }
    const uint32_t localX = x % 8, localY = y % 4;
    const uint32_t modulation = ModulationWord(x, y);
    if ((ColourWord(x, y) & 1) == 0 || ((localX ^ localY) & 1) == 0) return kWeights[StoredValue(x, y)];
    const uint32_t width = mColumns * mBlockWidth, height = mRows * kBlockHeight;
    const uint32_t left = kWeights[StoredValue((x + width - 1) % width, y)];
    const uint32_t right = kWeights[StoredValue((x + 1) % width, y)];
    const uint32_t up = kWeights[StoredValue(x, (y + height - 1) % height)];
    const uint32_t down = kWeights[StoredValue(x, (y + 1) % height)];
    switch (FillOf(modulation)) {
      case eFill::Horizontal: return (left + right + 1) / 2;
      case eFill::Vertical: return (up + down + 1) / 2;
      case eFill::Both: break;
    }
    return (left + right + up + down + 2) / 4;
  }

  // Bit 0 chooses between filling from all four neighbours and from two; bit 20, the low bit of
  // the stored value at (4, 2), then chooses vertical over horizontal.
  static eFill FillOf(uint32_t modulation) {
    if ((modulation & 1) == 0) return eFill::Both;
    return modulation & (1u << 20) ? eFill::Vertical : eFill::Horizontal;
  }

  // The 2-bit value a 2-bit block gives a pixel it stores: one bit per pixel (0 or 3) in the
  // direct mode, else one of 16 values on the even squares of the block, whose flag bits
  // repeat the bit above them.
  uint32_t StoredValue(uint32_t x, uint32_t y) const {
    const uint32_t localX = x % 8, localY = y % 4;
    uint32_t modulation = ModulationWord(x, y);
    if ((ColourWord(x, y) & 1) == 0) return modulation >> (localY * 8 + localX) & 1 ? 3 : 0;
    if (modulation & 1) modulation = (modulation & ~(1u << 20)) | (modulation >> 1 & (1u << 20));
    modulation = (modulation & ~1u) | (modulation >> 1 & 1);
    return modulation >> (2 * ((localY * 8 + localX) / 2)) & 3;
  }

  const uint8_t* mData;
  bool mTwoBit;
  uint32_t mBlockWidth;
  uint32_t mColumns;
  uint32_t mRows;
};

}  // namespace

uint64_t PvrtcDataSize(bool twoBitMode, uint32_t width, uint32_t height) {
  const uint32_t blockWidth = twoBitMode ? 8 : 4;
  return uint64_t(std::max(width / blockWidth, kMinBlocks)) * std::max(height / kBlockHeight, kMinBlocks) *
         kBlockBytes;
}

bool DecompressPvrtc(const uint8_t* data, size_t size, bool twoBitMode, uint32_t width, uint32_t height,
                     uint8_t* output) {
  if (!IsPowerOfTwo(width) || !IsPowerOfTwo(height) || size < PvrtcDataSize(twoBitMode, width, height)) {
    return false;
  }
  const cPvrtcLevel level(data, twoBitMode, width, height);
  for (uint32_t y = 0; y < height; ++y) {
    for (uint32_t x = 0; x < width; ++x) {
      const std::array<uint8_t, 4> pixel = level.Pixel(x, y);
      std::copy(pixel.begin(), pixel.end(), output + (size_t(y) * width + x) * 4);
    }
  }
  return true;
}
