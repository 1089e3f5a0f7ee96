/*
 * Decodes a JPEG, or a JIMG file's two halves, into four-byte texels. A header read comes first:
 * ReadHeader or ReadJimgHeader opens mImage over the file or over the colour half, and a JIMG read
 * also records where the alpha half lies. The decode calls return false until such a read has
 * succeeded. Each JIMG half decodes into mBuffer and is copied into the texels one by one, so
 * neither half writes the other's bytes.
 */
#include "source/directx/cJpegDecoder.h"

#include <algorithm>

namespace {

// Bytes in each JIMG length field; kTexelSize is the number of bytes in a texel, and kAlphaByte is
// the index of the alpha byte within it.
constexpr size_t kLengthSize = 4;
constexpr size_t kTexelSize = 4;
constexpr size_t kAlphaByte = 3;

uint32_t LittleEndian32(const uint8_t* bytes) {
  return uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 | uint32_t(bytes[3]) << 24;
}

}  // namespace

cJpegDecoder::cJpegDecoder(const uint8_t* bytes, size_t size) : mBytes(bytes), mSize(size) {}

bool cJpegDecoder::OpenImage(const uint8_t* bytes, size_t size, uint32_t& width, uint32_t& height) {
  // A failed open resets mImage, so a later Decode returns false instead of using a header that
  // did not pass.
  mImage.emplace(bytes, size);
  if (!mImage->ReadHeader() || !mImage->SizeFitsBytes()) {
    mImage.reset();
    return false;
  }
  width = mImage->Width();
  height = mImage->Height();
  return true;
}

bool cJpegDecoder::ReadHeader(uint32_t& width, uint32_t& height) {
  return OpenImage(mBytes, mSize, width, height);
}

bool cJpegDecoder::ReadJimgHeader(uint32_t& width, uint32_t& height) {
  // Clears any header read earlier, so a split that fails leaves nothing to decode.
  mImage.reset();
  if (mBytes == nullptr || mSize < kLengthSize) return false;
  const size_t colourSize = LittleEndian32(mBytes);
  const size_t afterColour = kLengthSize + colourSize;
  // The checks subtract instead of add, so a huge length cannot overflow. For example, with 20
  // bytes and a colour length of 10, afterColour is 14 and 6 bytes remain, which is enough for the
  // alpha length. A colour length of 17 would exceed 16 and fail.
  if (colourSize > mSize - kLengthSize || mSize - afterColour < kLengthSize) return false;
  const size_t alphaSize = LittleEndian32(mBytes + afterColour);
  if (alphaSize > mSize - afterColour - kLengthSize) return false;
  mAlphaBytes = mBytes + afterColour + kLengthSize;
  mAlphaSize = alphaSize;
  return OpenImage(mBytes + kLengthSize, colourSize, width, height);
}

bool cJpegDecoder::Decode(uint8_t* bits, size_t pitch) {
  if (!mImage) return false;
  // Grey images come out grey in all three colour bytes, four-component ones converted from CMYK
  // as the D3DX loader converts them, so both paths give one picture.
  return mImage->Decode(cJpegImage::ePixels::Bgrx, bits, pitch);
}

bool cJpegDecoder::DecodeJimg(uint8_t* bits, size_t pitch) {
  return DecodeJimgColour(bits, pitch) && DecodeJimgAlpha(bits, pitch);
}

// Through a plane of blue-green-red samples, so that byte 3 of every texel stays as it was.
bool cJpegDecoder::DecodeJimgColour(uint8_t* bits, size_t pitch) {
  if (!mImage || mAlphaBytes == nullptr) return false;
  const size_t width = mImage->Width(), height = mImage->Height();
  // Each texture row must hold width texels of four bytes; for example, a width of 100 needs a
  // pitch of at least 400.
  if (bits == nullptr || pitch < width * kTexelSize) return false;
  const size_t rowSize = width * 3;
  // Three packed bytes per pixel with no padding, so row y starts at y times rowSize.
  mBuffer.resize(rowSize * height);
  if (!mImage->Decode(cJpegImage::ePixels::Bgr, mBuffer.data(), rowSize)) return false;
  for (size_t y = 0; y < height; ++y) {
    const uint8_t* source = &mBuffer[y * rowSize];
    uint8_t* texel = bits + y * pitch;
    for (size_t x = 0; x < width; ++x, source += 3, texel += kTexelSize) std::copy_n(source, 3, texel);
  }
  return true;
}

// Decoded as grey whatever its components, and written only where it overlaps the colour image,
// whose size the texture has.
bool cJpegDecoder::DecodeJimgAlpha(uint8_t* bits, size_t pitch) {
  if (!mImage || mAlphaBytes == nullptr) return false;
  if (bits == nullptr || pitch < size_t(mImage->Width()) * kTexelSize) return false;
  cJpegImage alpha(mAlphaBytes, mAlphaSize);
  if (!alpha.ReadHeader() || !alpha.SizeFitsBytes()) return false;
  const size_t alphaWidth = alpha.Width(), alphaHeight = alpha.Height();
  mBuffer.resize(alphaWidth * alphaHeight);
  if (!alpha.Decode(cJpegImage::ePixels::Grey, mBuffer.data(), alphaWidth)) return false;
  // Only the overlap is written. A 64 by 32 alpha over a 50 by 40 colour image fills 50 columns of
  // 32 rows, and the other alpha bytes keep their values.
  const size_t columns = std::min<size_t>(alphaWidth, mImage->Width());
  const size_t rows = std::min<size_t>(alphaHeight, mImage->Height());
  for (size_t y = 0; y < rows; ++y) {
    const uint8_t* source = &mBuffer[y * alphaWidth];
    uint8_t* texel = bits + y * pitch + kAlphaByte;
    for (size_t x = 0; x < columns; ++x, texel += kTexelSize) *texel = source[x];
  }
  return true;
}
