#pragma once
// The engine's own JPEG path: decodes a JPEG file, or both halves of a JIMG file (a colour JPEG
// and a grey JPEG for the alpha channel), straight into a locked A8R8G8B8 texture level, whose
// texels are the bytes blue, green, red, alpha. A decoder serves one load on one thread; the
// bytes must outlive it.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/image/cJpegImage.h"

class cJpegDecoder {
 public:
  cJpegDecoder(const uint8_t* bytes, size_t size);

  // The JPEG file's size. False for bytes that are no JPEG, or a header that claims more pixels
  // than the file can hold.
  bool ReadHeader(uint32_t& width, uint32_t& height);
  // Splits the bytes as a JIMG file (colour length, colour JPEG, alpha length, alpha JPEG, the
  // lengths 32-bit little-endian) and reads the colour JPEG's header. False also when a length
  // runs past the end of the bytes.
  bool ReadJimgHeader(uint32_t& width, uint32_t& height);

  // Writes the JPEG whose header was read into texels at the pitch: blue, green, red and alpha
  // 255, four-component images converted from inverted CMYK (as the D3DX loader does).
  bool Decode(uint8_t* bits, size_t pitch);
  // Writes the colour JPEG into bytes 0 to 2 of each texel, then, when that worked, the alpha
  // JPEG's grey samples into byte 3, over the part both images cover. False when either fails.
  bool DecodeJimg(uint8_t* bits, size_t pitch);
  // The two halves of DecodeJimg, for callers that treat their failures differently: the colour
  // JPEG into bytes 0 to 2 of each texel, the alpha JPEG into byte 3. False when the JIMG header
  // was not read or the half does not decode.
  bool DecodeJimgColour(uint8_t* bits, size_t pitch);
  bool DecodeJimgAlpha(uint8_t* bits, size_t pitch);

 private:
  bool OpenImage(const uint8_t* bytes, size_t size, uint32_t& width, uint32_t& height);

  const uint8_t* mBytes;
  size_t mSize;
  // The JPEG whose header was read: the file, or a JIMG file's colour half.
  std::optional<cJpegImage> mImage;
  // One plane of samples at a time, for the JIMG halves that must not touch each other's bytes.
  std::vector<uint8_t> mBuffer;
  const uint8_t* mAlphaBytes = nullptr;
  size_t mAlphaSize = 0;
};
