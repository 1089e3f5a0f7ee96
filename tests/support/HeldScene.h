#pragma once
// A gscene resource whose bytes are held in memory, registered under its name for its lifetime.

#include <string>

#include "source/directx/cResourceScene.h"
#include "support/ByteFixtures.h"

class cHeldScene {
 public:
  cHeldScene(const std::string& name, const std::string& bytes) : resource(name, cResourceDescriptor()) {
    resource.Descriptor().SetStream(new cMemoryStream(MemoryStreamOf(bytes)));
    resource.Register();
  }
  ~cHeldScene() { resource.Unregister(); }

  cResourceScene resource;
};
