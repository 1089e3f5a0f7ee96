#pragma once
// A `texture` resource whose image file is held in memory, registered under its name for its
// lifetime.

#include <cstdint>
#include <string>
#include <vector>

#include "source/resource/cResourceTexture.h"
#include "support/ByteFixtures.h"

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
