#pragma once
// The GIM container of handheld consoles: a signature, then a tree of blocks in which the first
// picture block holds an image block and perhaps a palette block. The reader copies their data
// (cGimImage); the texture is a power-of-two A8R8G8B8 one holding level 0 of frame 0 at its top
// left, its right and bottom neighbours filled from the image's edges. Mip-maps and further
// frames are not read.

#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/image/cGimImage.h"

class cRenderDevice;
class cTexture;

// False for bytes that are not a GIM file, with a log line for a GIM file that cannot be read
// (damaged blocks, no image, data that does not hold what its header says).
bool ReadGimImage(const uint8_t* bytes, size_t size, uint32_t& width, uint32_t& height, cGimImage& image);

// Writes the image into a level of TextureWidth x TextureHeight A8R8G8B8 texels at the pitch:
// the pixels at the top left, column Width the copy of column Width - 1 and the last column the
// copy of column 0, then row Height the copy of row Height - 1 and the last row that of row 0.
// Other texels are left as they are.
void DecodeGimImage(const cGimImage& image, uint8_t* bits, uint32_t pitch);

// A managed A8R8G8B8 texture of the image's power-of-two size holding the image; null when the
// device refuses it.
std::shared_ptr<cTexture> CreateGimTexture(const cGimImage& image, cRenderDevice* device);
