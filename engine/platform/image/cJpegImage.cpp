#include "platform/image/cJpegImage.h"

#include <turbojpeg.h>

#include <climits>

namespace {

// No JPEG codes a block of 64 pixels in less than about one bit, progressive end-of-band runs
// aside.
constexpr uint64_t kMaxPixelsPerByte = 8 * 64;

int PixelFormatOf(cJpegImage::ePixels pixels) {
  switch (pixels) {
    case cJpegImage::ePixels::Bgr:
      return TJPF_BGR;
    case cJpegImage::ePixels::Bgrx:
      return TJPF_BGRX;
    case cJpegImage::ePixels::Grey:
      return TJPF_GRAY;
    case cJpegImage::ePixels::Cmyk:
      return TJPF_CMYK;
  }
  return TJPF_BGRX;
}

int ComponentsOf(int colourSpace) {
  switch (colourSpace) {
    case TJCS_GRAY:
      return 1;
    case TJCS_CMYK:
    case TJCS_YCCK:
      return 4;
    default:
      return 3;
  }
}

}  // namespace

cJpegImage::cJpegImage(const uint8_t* bytes, size_t size) : mBytes(bytes), mSize(size) {}

cJpegImage::~cJpegImage() {
  if (mDecoder != nullptr) tjDestroy(mDecoder);
}

bool cJpegImage::ReadHeader() {
  mWidth = mHeight = 0;
  mComponents = 0;
  if (mBytes == nullptr || mSize == 0 || mSize > ULONG_MAX) return false;
  if (mDecoder == nullptr) mDecoder = tjInitDecompress();
  if (mDecoder == nullptr) return false;
  int width = 0, height = 0, subsampling = 0, colourSpace = 0;
  if (tjDecompressHeader3(mDecoder, mBytes, static_cast<unsigned long>(mSize), &width, &height, &subsampling,
                          &colourSpace) != 0 ||
      width <= 0 || height <= 0) {
    return false;
  }
  mWidth = uint32_t(width);
  mHeight = uint32_t(height);
  mComponents = ComponentsOf(colourSpace);
  return true;
}

bool cJpegImage::SizeFitsBytes() const {
  return uint64_t(mWidth) * mHeight <= uint64_t(mSize) * kMaxPixelsPerByte;
}

bool cJpegImage::Decode(ePixels pixels, uint8_t* destination, size_t pitch) {
  int format = PixelFormatOf(pixels);
  if (mComponents == 0 || destination == nullptr || pitch > size_t(INT_MAX)) return false;
  if (pitch < size_t(mWidth) * size_t(tjPixelSize[format])) return false;
  if (pixels == ePixels::Cmyk && mComponents != 4) return false;
  // A warning (data cut short, a damaged segment) counts as a failure: the rows it leaves are
  // not the image.
  return tjDecompress2(mDecoder, mBytes, static_cast<unsigned long>(mSize), destination, int(mWidth),
                       int(pitch), int(mHeight), format, TJFLAG_STOPONWARNING) == 0;
}
