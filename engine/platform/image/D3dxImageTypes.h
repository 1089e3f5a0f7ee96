#pragma once
// The D3DX image constants and records, with the numeric values of the public API, so texture
// loading code keeps its meaning over the device layer.

#include <cstdint>

#include "platform/render/D3dTypes.h"

using D3DXIMAGE_FILEFORMAT = int32_t;
constexpr D3DXIMAGE_FILEFORMAT D3DXIFF_BMP = 0;
constexpr D3DXIMAGE_FILEFORMAT D3DXIFF_JPG = 1;
constexpr D3DXIMAGE_FILEFORMAT D3DXIFF_TGA = 2;
constexpr D3DXIMAGE_FILEFORMAT D3DXIFF_PNG = 3;
constexpr D3DXIMAGE_FILEFORMAT D3DXIFF_DDS = 4;
// Not a D3DX value: bytes that no reader of the layer recognises.
constexpr D3DXIMAGE_FILEFORMAT kImageFormatUnknown = -1;

// Sizes: round the image size up to powers of two, or keep it as it is.
constexpr uint32_t D3DX_DEFAULT = 0xFFFFFFFFu;
constexpr uint32_t D3DX_DEFAULT_NONPOW2 = 0xFFFFFFFEu;
constexpr uint32_t D3DX_FILTER_NONE = 1;

struct D3DXIMAGE_INFO {
  uint32_t Width = 0;
  uint32_t Height = 0;
  uint32_t Depth = 0;
  uint32_t MipLevels = 0;
  D3DFORMAT Format = D3DFMT_UNKNOWN;
  uint32_t ResourceType = 0;
  D3DXIMAGE_FILEFORMAT ImageFileFormat = kImageFormatUnknown;
};
