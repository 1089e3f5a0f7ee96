#pragma once
// The legacy PVR container (44-byte version-1 and 52-byte version-2 headers): the first level of
// the first surface in one of the OpenGL-style pixel types 0x10 to 0x15, or PVRTC (0x18, 0x19),
// which is decompressed here. The loader creates a texture of the record's format and converts
// the pixels into it with ConvertPvrPixels. Mip-maps and further surfaces are not read; cube maps
// and twiddled uncompressed data are refused.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/render/D3dTypes.h"

struct cPvrImage {
  uint32_t width = 0;
  uint32_t height = 0;
  uint32_t pixelType = 0;
  // The device format the pixels become: A4R4G4B4, A1R5G5B5, A8R8G8B8, R5G6B5 or R8G8B8.
  D3DFORMAT format = D3DFMT_UNKNOWN;
  // The pixels where they lie in the bytes that were read (which must outlive the record); null
  // for PVRTC, whose decompressed R, G, B, A bytes the record owns.
  const uint8_t* filePixels = nullptr;
  std::vector<uint8_t> ownedPixels;
  bool swapRedBlue = false;

  bool OwnsPixels() const { return !ownedPixels.empty(); }
  // Rows of width pixels without padding.
  const uint8_t* Pixels() const { return OwnsPixels() ? ownedPixels.data() : filePixels; }
};

// False for bytes that are not a PVR file, with a log line for a PVR file that cannot be read
// (unknown or refused type, bad size, pixels missing).
bool ReadPvrImage(const uint8_t* bytes, size_t size, cPvrImage& image);

// Writes the pixels row by row into a locked level of the record's format at its pitch: red and
// blue swapped where asked (R, G, B, A and R, G, B bytes become B, G, R, A and B, G, R), the
// 16-bit RGBA layouts' channels moved to the ARGB positions, 5-6-5 kept.
void ConvertPvrPixels(const cPvrImage& image, uint8_t* bits, uint32_t pitch);
