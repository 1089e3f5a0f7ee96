#pragma once
// What the GIM reader keeps of a file: copies of the own data of its image block and of its
// palette block. Each begins with an image header and holds a level/frame table of offsets from
// the start of the data; the offsets are kept as they are and added at use. Assign checks the
// headers, the table and the extent of the first level's pixels once, so that decoding only
// ever reads inside the copies.

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

class cGimImage {
 public:
  static constexpr uint32_t kPaletteSize = 256;

  // False, with a log line, when either data cannot be read; a palette may be empty (none).
  bool Assign(std::vector<uint8_t> imageData, std::vector<uint8_t> paletteData);

  uint32_t Width() const { return mImage.width; }
  uint32_t Height() const { return mImage.height; }
  // The smallest powers of two not below the image's sides.
  uint32_t TextureWidth() const { return mTextureWidth; }
  uint32_t TextureHeight() const { return mTextureHeight; }
  uint32_t Format() const { return mImage.format; }
  bool IsSwizzled() const { return mImage.swizzled; }
  // Bytes per row: bits per pixel x width, padded to the pitch alignment.
  uint32_t Stride() const { return mImage.stride; }
  // Rows stored: the height, padded to the height alignment when swizzled.
  uint32_t StoredRows() const { return mImage.storedRows; }
  // The pixels of level 0 of frame 0, to the end of the data.
  const uint8_t* Pixels() const { return mImageData.data() + mImage.pixelsAt; }
  size_t PixelBytes() const { return mImageData.size() - mImage.pixelsAt; }
  // The entry count the palette gives (0 without a palette).
  uint32_t PaletteEntries() const { return mPalette.width; }
  // Its first 256 entries as 0xAARRGGBB colours; the rest, and all without a palette, are 0.
  std::array<uint32_t, kPaletteSize> Palette() const;

 private:
  // What decoding needs of a data header.
  struct cDataFacts {
    uint32_t format = 0;
    bool swizzled = false;
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t stride = 0;
    uint32_t storedRows = 0;
    size_t pixelsAt = 0;
  };

  static bool ReadHeader(const std::vector<uint8_t>& data, const char* what, cDataFacts& facts);
  static bool ReadImageFacts(const std::vector<uint8_t>& data, cDataFacts& facts);
  static bool ReadPaletteFacts(const std::vector<uint8_t>& data, cDataFacts& facts);

  std::vector<uint8_t> mImageData;
  std::vector<uint8_t> mPaletteData;
  cDataFacts mImage;
  cDataFacts mPalette;
  uint32_t mTextureWidth = 0;
  uint32_t mTextureHeight = 0;
};
