/*
 * Names an image's format from its first bytes: PNG, JPEG, BMP and DDS signatures are tried in
 * that order, and only bytes matching none reach the TGA header reader.
 */
#include "platform/image/ImageIdentification.h"

#include <cstring>

#include "platform/image/TgaDecoding.h"

namespace {

// False when fewer than length bytes exist, so memcmp never reads past the data.
bool StartsWith(const uint8_t* bytes, size_t size, const char* signature, size_t length) {
  return size >= length && std::memcmp(bytes, signature, length) == 0;
}

}  // namespace

D3DXIMAGE_FILEFORMAT IdentifyImage(const uint8_t* bytes, size_t size) {
  if (bytes == nullptr || size == 0) return kImageFormatUnknown;
  if (StartsWith(bytes, size, "\x89PNG\r\n\x1a\n", 8)) return D3DXIFF_PNG;
  if (StartsWith(bytes, size, "\xFF\xD8\xFF", 3)) return D3DXIFF_JPG;
  if (StartsWith(bytes, size, "BM", 2)) return D3DXIFF_BMP;
  if (StartsWith(bytes, size, "DDS ", 4)) return D3DXIFF_DDS;
  cImageHeader header;
  return ReadTgaHeader(bytes, size, header) ? D3DXIFF_TGA : kImageFormatUnknown;
}
