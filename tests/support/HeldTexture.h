#pragma once
// A `texture` resource whose image file is held in memory, registered under its name for its
// lifetime.

#include <cstdint>
#include <string>
#include <vector>

#include "fixtures/ImageFileWriters.h"
#include "source/directx/cDirectXTexture.h"
#include "source/directx/texture/cResourceTexture.h"
#include "support/ByteFixtures.h"

// A 4 x 4 PNG of one colour (0xAARRGGBB).
inline std::vector<uint8_t> SolidPng(uint32_t colour) {
  cFixturePicture picture;
  picture.width = picture.height = 4;
  picture.pixels.assign(16, colour);
  return WritePng(picture, true);
}

class cHeldTexture {
 public:
  cHeldTexture(const std::string& name, const std::vector<uint8_t>& file)
      : resource(name, cResourceDescriptor()) {
    resource.Descriptor().SetStream(new cMemoryStream(MemoryStreamOf(std::string(file.begin(), file.end()))));
    resource.Register();
  }
  ~cHeldTexture() { resource.Unregister(); }

  cResourceTexture resource;
};
