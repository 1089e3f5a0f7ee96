/*
 * Turns PNG, JPEG, BMP, TGA and DDS bytes into D3DXIMAGE_INFO and decoded pixel rows.
 * ReadImageInfo identifies the bytes and sends DDS to ReadDdsInfo. The other formats go to a
 * reader from kReaders, whose header gives the size and whether alpha is kept. For those formats
 * DecodeImage then checks the size limit, and checks that the bytes can hold that many pixels,
 * before it asks the caller's rowsFor for a buffer and decodes into it. The cImage overload
 * supplies a rowsFor that allocates the level as TextureLayout lays it out, then moves the result
 * into the image.
 */
#include "platform/image/ImageDecoding.h"

#include <cstdio>
#include <string>

#include "platform/image/BmpDecoding.h"
#include "platform/image/DdsFile.h"
#include "platform/image/ImageIdentification.h"
#include "platform/image/TgaDecoding.h"
#include "platform/image/cJpegImage.h"
#include "platform/image/cPngReader.h"
#include "platform/render/TextureFormats.h"
#include "platform/system/PlatformLog.h"

namespace {

constexpr const char* kSource = "platform\\image\\ImageDecoding";

// Deflate expands at most 1032 times; at one bit per pixel that is this many pixels per byte.
constexpr uint64_t kMaxPngPixelsPerByte = 8 * 1032;

bool SameSize(const cImageHeader& a, const cImageHeader& b) {
  return a.width == b.width && a.height == b.height;
}

std::string SizeOf(const cImageHeader& header) {
  return std::to_string(header.width) + " x " + std::to_string(header.height);
}

// --- PNG ---------------------------------------------------------------------------------------

bool ReadPngHeader(const uint8_t* bytes, size_t size, cImageHeader& header, std::string& reason) {
  // header is written only through ReadHeader; on failure the reader's error becomes the reason.
  cPngReader reader(bytes, size);
  if (reader.ReadHeader(header)) return true;
  reason = reader.Error();
  return false;
}

bool PngFitsBytes(const uint8_t*, size_t size, const cImageHeader& header, std::string& reason) {
  // The product is taken in 64 bits, so large sides cannot wrap. The bound is 8 x 1032 = 8256
  // pixels per byte, so a 100-byte file allows 825,600 pixels and 1000 x 1000 is refused.
  if (uint64_t(header.width) * header.height <= size * kMaxPngPixelsPerByte) return true;
  reason = SizeOf(header) + " pixels are more than its data can expand to";
  return false;
}

bool DecodePng(const uint8_t* bytes, size_t size, const cImageHeader& header, const cImageRows& rows,
               std::string& reason) {
  cPngReader reader(bytes, size);
  cImageHeader read;
  // A fresh reader reads the header again and must find the size the rows were allocated for, so a
  // differing header never decodes into that buffer.
  if (reader.ReadHeader(read) && SameSize(read, header) && reader.Decode(rows)) return true;
  reason = reader.Error();
  return false;
}

// --- JPEG --------------------------------------------------------------------------------------

bool ReadJpegHeader(const uint8_t* bytes, size_t size, cImageHeader& header, std::string& reason) {
  cJpegImage jpeg(bytes, size);
  if (!jpeg.ReadHeader()) {
    reason = jpeg.Error();
    return false;
  }
  // JPEG is reported without alpha, so it is decoded as X8R8G8B8.
  header = {jpeg.Width(), jpeg.Height(), false};
  return true;
}

bool JpegFitsBytes(const uint8_t* bytes, size_t size, const cImageHeader& header, std::string& reason) {
  cJpegImage jpeg(bytes, size);
  // SizeFitsBytes works on a cJpegImage whose header it has read, so the header is parsed again
  // here.
  if (jpeg.ReadHeader() && jpeg.SizeFitsBytes()) return true;
  reason = SizeOf(header) + " pixels are more than its data can code";
  return false;
}

// Straight into the rows, four-component files converted there.
bool DecodeJpeg(const uint8_t* bytes, size_t size, const cImageHeader& header, const cImageRows& rows,
                std::string& reason) {
  cJpegImage jpeg(bytes, size);
  if (jpeg.ReadHeader() && jpeg.Width() == header.width && jpeg.Height() == header.height &&
      jpeg.Decode(cJpegImage::ePixels::Bgrx, rows.bits, rows.pitch)) {
    return true;
  }
  reason = jpeg.Error();
  return false;
}

// --- Readers -----------------------------------------------------------------------------------

bool ReadTgaHeaderOrSay(const uint8_t* bytes, size_t size, cImageHeader& header, std::string& reason) {
  // ReadTgaHeader gives no reason of its own, so a fixed one is supplied.
  if (ReadTgaHeader(bytes, size, header)) return true;
  reason = "header is not read";
  return false;
}

// Every format but DDS, which keeps its own format and layout.
struct cImageReader {
  D3DXIMAGE_FILEFORMAT fileFormat;
  const char* name;
  bool (*readHeader)(const uint8_t* bytes, size_t size, cImageHeader& header, std::string& reason);
  // Before anything is sized from the header: whether the bytes can hold that many pixels.
  bool (*fitsBytes)(const uint8_t* bytes, size_t size, const cImageHeader& header, std::string& reason);
  bool (*decode)(const uint8_t* bytes, size_t size, const cImageHeader& header, const cImageRows& rows,
                 std::string& reason);
};

// ReaderOf searches this table by file format. DDS is not in it and goes down its own path.
constexpr cImageReader kReaders[] = {
    {D3DXIFF_PNG, "PNG", ReadPngHeader, PngFitsBytes, DecodePng},
    {D3DXIFF_BMP, "BMP", ReadBmpHeader, BmpFitsBytes, DecodeBmp},
    {D3DXIFF_TGA, "TGA", ReadTgaHeaderOrSay, TgaFitsBytes, DecodeTga},
    {D3DXIFF_JPG, "JPEG", ReadJpegHeader, JpegFitsBytes, DecodeJpeg},
};

const cImageReader* ReaderOf(D3DXIMAGE_FILEFORMAT fileFormat) {
  for (const cImageReader& reader : kReaders) {
    if (reader.fileFormat == fileFormat) return &reader;
  }
  return nullptr;
}

// Logs with the reader's name and returns false, so each failure can end with return Refuse(...).
bool Refuse(const cImageReader& reader, size_t size, const std::string& reason) {
  PlatformLog(kPlatformError, kSource, 0, "%s image of %zu bytes refused: %s", reader.name, size,
              reason.c_str());
  return false;
}

cImageHeader HeaderOf(const D3DXIMAGE_INFO& info) {
  // Rebuilds the header from info. A8R8G8B8 is exactly the hasAlpha case that ReadImageInfo sets,
  // so the round trip keeps alpha.
  return {info.Width, info.Height, info.Format == D3DFMT_A8R8G8B8};
}

}  // namespace

bool ReadImageInfo(const uint8_t* bytes, size_t size, D3DXIMAGE_INFO& info) {
  // Cleared first, so a failure leaves the defaults; ReadDdsInfo clears it again.
  info = D3DXIMAGE_INFO();
  const D3DXIMAGE_FILEFORMAT fileFormat = IdentifyImage(bytes, size);
  if (fileFormat == D3DXIFF_DDS) return ReadDdsInfo(bytes, size, info);
  const cImageReader* reader = ReaderOf(fileFormat);
  if (reader == nullptr) {
    // Reached only for bytes that IdentifyImage does not map to one of the five formats.
    PlatformLog(kPlatformError, kSource, 0, "%zu bytes are no PNG, JPEG, BMP, TGA or DDS image", size);
    return false;
  }
  cImageHeader header;
  std::string reason;
  if (!reader->readHeader(bytes, size, header, reason)) return Refuse(*reader, size, reason);
  info.Width = header.width;
  info.Height = header.height;
  info.Depth = 1;
  info.MipLevels = 1;
  // Non-DDS images are always decoded to 32 bits per pixel, with or without alpha.
  info.Format = header.hasAlpha ? D3DFMT_A8R8G8B8 : D3DFMT_X8R8G8B8;
  info.ResourceType = D3DRTYPE_TEXTURE;
  info.ImageFileFormat = fileFormat;
  return true;
}

bool DecodeImage(const uint8_t* bytes, size_t size, uint32_t maxSide, const tImageRowsFor& rowsFor,
                 D3DXIMAGE_INFO& info) {
  if (!ReadImageInfo(bytes, size, info)) return false;
  // The limit is applied after the header is read and before any buffer is requested, so oversized
  // images allocate nothing.
  if (info.Width > maxSide || info.Height > maxSide) {
    PlatformLog(kPlatformError, kSource, 0, "image of %u x %u is larger than %u", info.Width, info.Height, maxSide);
    return false;
  }
  if (info.ImageFileFormat == D3DXIFF_DDS) {
    // ReadDdsInfo has already checked that level 0 lies within the bytes, so no fits test is
    // needed. A null buffer from rowsFor gives false without a log line.
    const cImageRows rows = rowsFor(info);
    if (rows.bits != nullptr) CopyDdsLevel(bytes, info, rows);
    return rows.bits != nullptr;
  }
  // ReadImageInfo succeeds for a non-DDS format only when ReaderOf found a reader, so this pointer
  // is not null.
  const cImageReader& reader = *ReaderOf(info.ImageFileFormat);
  const cImageHeader header = HeaderOf(info);
  std::string reason;
  // Checked before rowsFor, so no buffer is sized from a header the bytes cannot back.
  if (!reader.fitsBytes(bytes, size, header, reason)) return Refuse(reader, size, reason);
  const cImageRows rows = rowsFor(info);
  if (rows.bits == nullptr) return false;
  // On failure Refuse logs the reason and returns false.
  return reader.decode(bytes, size, header, rows, reason) || Refuse(reader, size, reason);
}

bool DecodeImage(const uint8_t* bytes, size_t size, uint32_t maxSide, cImage& image, D3DXIMAGE_INFO& info) {
  // Reset first, so the image is empty whenever this overload fails.
  image = cImage();
  std::vector<uint8_t> level;
  // Sizes the level from the decoded info and zero-fills it. The vector is moved into the image
  // only after decoding succeeds.
  const auto rowsFor = [&level](const D3DXIMAGE_INFO& decoded) {
    const cTextureLayout layout = TextureLayout(decoded.Format, decoded.Width, decoded.Height);
    level.assign(layout.Size(), 0);
    return cImageRows{level.data(), layout.pitch};
  };
  return DecodeImage(bytes, size, maxSide, rowsFor, info) &&
         image.Assign(info.Width, info.Height, info.Format, std::move(level));
}
