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

// Inverted CMYK samples (bytes cyan, magenta, yellow, black) in place into blue, green, red and
// alpha 255: each colour is its sample times black.
void CmykToBgrx(uint8_t* rows, size_t pitch, uint32_t width, uint32_t height) {
  for (uint32_t y = 0; y < height; ++y) {
    uint8_t* pixel = rows + y * pitch;
    for (uint32_t x = 0; x < width; ++x, pixel += 4) {
      const uint32_t cyan = pixel[0], magenta = pixel[1], yellow = pixel[2], black = pixel[3];
      pixel[0] = uint8_t(yellow * black / 255);
      pixel[1] = uint8_t(magenta * black / 255);
      pixel[2] = uint8_t(cyan * black / 255);
      pixel[3] = 255;
    }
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
  const bool cmyk = mComponents == 4;
  if (mComponents == 0 || destination == nullptr || pitch > size_t(INT_MAX)) return false;
  if (cmyk && pixels == ePixels::Bgr) return false;
  // The decoder does not convert CMYK: its samples land in the four bytes and are converted there.
  const int format = cmyk && pixels == ePixels::Bgrx ? TJPF_CMYK : PixelFormatOf(pixels);
  if (pitch < size_t(mWidth) * size_t(tjPixelSize[format])) return false;
  // A warning (data cut short, a damaged segment) counts as a failure: the rows it leaves are
  // not the image.
  if (tjDecompress2(mDecoder, mBytes, static_cast<unsigned long>(mSize), destination, int(mWidth), int(pitch),
                    int(mHeight), format, TJFLAG_STOPONWARNING) != 0) {
    return false;
  }
  if (format == TJPF_CMYK) CmykToBgrx(destination, pitch, mWidth, mHeight);
  return true;
}

const char* cJpegImage::Error() const {
  return mDecoder != nullptr ? tjGetErrorStr2(mDecoder) : "no decoder";
}
