#pragma once
// Which image file format some bytes hold, by their content: PNG, JPEG, BMP and DDS by their
// signatures, TGA (which has none) by whether its header reads as one.

#include <cstddef>
#include <cstdint>

#include "platform/image/D3dxImageTypes.h"

D3DXIMAGE_FILEFORMAT IdentifyImage(const uint8_t* bytes, size_t size);
