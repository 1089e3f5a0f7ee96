#pragma once
// The texels of a locked texture, for GL tests that check what a load or a fill stored.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "source/directx/cDirectXTexture.h"

// The texels of the image rectangle of an A8R8G8B8 texture as 0xAARRGGBB words.
inline std::vector<uint32_t> ImageTexels(cDirectXTexture& texture) {
  std::vector<uint32_t> texels;
  const cDirectXTexture::cLock lock = texture.Lock();
  EXPECT_NE(lock.bits, nullptr);
  if (lock.bits == nullptr) return texels;
  const RECT& image = texture.GetImageRect();
  for (int32_t y = 0; y < image.bottom; ++y) {
    for (int32_t x = 0; x < image.right; ++x) {
      uint32_t texel;
      std::memcpy(&texel, lock.bits + size_t(y) * lock.pitch + size_t(x) * 4, 4);
      texels.push_back(texel);
    }
  }
  texture.Unlock();
  return texels;
}
