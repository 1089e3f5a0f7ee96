#include "platform/image/ImageDecoding.h"

#include "platform/image/DdsFile.h"
#include "platform/image/ImageIdentification.h"
#include "platform/image/StbDecoding.h"
#include "platform/image/cJpegImage.h"
#include "platform/system/PlatformLog.h"

namespace {

constexpr const char* kSource = "platform\\image\\ImageDecoding";

void FillInfo(uint32_t width, uint32_t height, bool hasAlpha, D3DXIMAGE_FILEFORMAT fileFormat,
              D3DXIMAGE_INFO& info) {
  info.Width = width;
  info.Height = height;
  info.Depth = 1;
  info.MipLevels = 1;
  info.Format = hasAlpha ? D3DFMT_A8R8G8B8 : D3DFMT_X8R8G8B8;
  info.ResourceType = D3DRTYPE_TEXTURE;
  info.ImageFileFormat = fileFormat;
}

bool ReadJpegInfo(const uint8_t* bytes, size_t size, D3DXIMAGE_INFO& info) {
  cJpegImage jpeg(bytes, size);
  if (!jpeg.ReadHeader()) {
    PlatformLog(kPlatformError, kSource, 0, "JPEG header is not read");
    return false;
  }
  FillInfo(jpeg.Width(), jpeg.Height(), false, D3DXIFF_JPG, info);
  return true;
}

bool ReadStbInfo(const uint8_t* bytes, size_t size, D3DXIMAGE_FILEFORMAT fileFormat, D3DXIMAGE_INFO& info) {
  cStbHeader header;
  if (!ReadStbHeader(bytes, size, header)) {
    PlatformLog(kPlatformError, kSource, 0, "image header is not read");
    return false;
  }
  FillInfo(header.width, header.height, header.hasAlpha, fileFormat, info);
  return true;
}

// CMYK samples as the files Adobe writes store them (inverted): each colour times black.
void CmykToArgb(std::vector<uint32_t>& pixels) {
  for (uint32_t& pixel : pixels) {
    uint32_t c = pixel & 0xFF, m = pixel >> 8 & 0xFF, y = pixel >> 16 & 0xFF, k = pixel >> 24;
    pixel = 0xFF000000u | (c * k / 255) << 16 | (m * k / 255) << 8 | (y * k / 255);
  }
}

bool DecodeJpeg(const uint8_t* bytes, size_t size, cImage& image) {
  cJpegImage jpeg(bytes, size);
  if (!jpeg.ReadHeader()) return false;
  if (!jpeg.SizeFitsBytes()) {
    PlatformLog(kPlatformError, kSource, 0, "JPEG of %u x %u does not fit its %zu bytes", jpeg.Width(), jpeg.Height(),
          size);
    return false;
  }
  std::vector<uint32_t> pixels(size_t(jpeg.Width()) * jpeg.Height());
  bool cmyk = jpeg.Components() == 4;
  cJpegImage::ePixels layout = cmyk ? cJpegImage::ePixels::Cmyk : cJpegImage::ePixels::Bgrx;
  if (!jpeg.Decode(layout, reinterpret_cast<uint8_t*>(pixels.data()), size_t(jpeg.Width()) * 4)) {
    PlatformLog(kPlatformError, kSource, 0, "JPEG data is damaged or cut short");
    return false;
  }
  if (cmyk) CmykToArgb(pixels);
  image.AssignPixels(jpeg.Width(), jpeg.Height(), false, std::move(pixels));
  return true;
}

bool DecodeStb(const uint8_t* bytes, size_t size, cImage& image) {
  cStbHeader header;
  std::vector<uint32_t> pixels;
  if (!DecodeWithStb(bytes, size, header, pixels)) return false;
  image.AssignPixels(header.width, header.height, header.hasAlpha, std::move(pixels));
  return true;
}

}  // namespace

bool ReadImageInfo(const uint8_t* bytes, size_t size, D3DXIMAGE_INFO& info) {
  info = D3DXIMAGE_INFO();
  D3DXIMAGE_FILEFORMAT fileFormat = IdentifyImage(bytes, size);
  switch (fileFormat) {
    case D3DXIFF_DDS:
      return ReadDdsInfo(bytes, size, info);
    case D3DXIFF_JPG:
      return ReadJpegInfo(bytes, size, info);
    case D3DXIFF_PNG:
    case D3DXIFF_BMP:
    case D3DXIFF_TGA:
      return ReadStbInfo(bytes, size, fileFormat, info);
    default:
      PlatformLog(kPlatformError, kSource, 0, "image format of %zu bytes is not recognised", size);
      return false;
  }
}

bool DecodeImage(const uint8_t* bytes, size_t size, uint32_t maxSide, cImage& image, D3DXIMAGE_INFO& info) {
  image = cImage();
  if (!ReadImageInfo(bytes, size, info)) return false;
  if (info.Width > maxSide || info.Height > maxSide) {
    PlatformLog(kPlatformError, kSource, 0, "image of %u x %u is larger than %u", info.Width, info.Height, maxSide);
    return false;
  }
  bool decoded = info.ImageFileFormat == D3DXIFF_DDS   ? ReadDds(bytes, size, image)
                 : info.ImageFileFormat == D3DXIFF_JPG ? DecodeJpeg(bytes, size, image)
                                                       : DecodeStb(bytes, size, image);
  if (decoded && (image.Width() != info.Width || image.Height() != info.Height)) decoded = false;
  if (!decoded) image = cImage();
  return decoded;
}
