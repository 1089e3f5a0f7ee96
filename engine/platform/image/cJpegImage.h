#pragma once
// A JPEG file in memory (baseline or progressive), decoded by libjpeg-turbo into memory the
// caller owns: its header first, then the samples in the layout asked for, rows at any pitch.
// Both the texture loader's own JPEG path and the D3DX image functions decode through it.

#include <cstddef>
#include <cstdint>

class cJpegImage {
 public:
  enum class ePixels {
    Bgr,   // 3 bytes per pixel (not for four-component files)
    Bgrx,  // 4 bytes per pixel, the fourth 255; four-component files converted (see Decode)
    Grey,  // 1 byte per pixel
  };

  // Keeps a view of the bytes; they must outlive the object.
  cJpegImage(const uint8_t* bytes, size_t size);
  ~cJpegImage();
  cJpegImage(const cJpegImage&) = delete;
  cJpegImage& operator=(const cJpegImage&) = delete;

  // Reads the header: false for bytes that are no JPEG the decoder takes.
  bool ReadHeader();
  uint32_t Width() const { return mWidth; }
  uint32_t Height() const { return mHeight; }
  // 1 (grey), 3 (colour) or 4 (CMYK or YCCK).
  int Components() const { return mComponents; }
  // False when the header claims more pixels than the file's bytes can code: the file is damaged,
  // and nothing should be sized from it.
  bool SizeFitsBytes() const;

  // Decodes the whole image into rows of pitch bytes. Four-component samples are taken as inverted
  // CMYK, as Adobe writes them, and each colour becomes its share of black. False when the header
  // was not read, the pitch is too small, or the data is damaged or cut short (rows may then be
  // partly written).
  bool Decode(ePixels pixels, uint8_t* destination, size_t pitch);
  // The decoder's own words for the last failure.
  const char* Error() const;

 private:
  void* mDecoder = nullptr;
  const uint8_t* mBytes;
  size_t mSize;
  uint32_t mWidth = 0;
  uint32_t mHeight = 0;
  int mComponents = 0;
};
