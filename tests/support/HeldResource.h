#pragma once
// A resource of any kind whose file is held in memory, registered under its name for its
// lifetime.

#include <string>

#include "support/ByteFixtures.h"

template <class Kind>
class cHeldResource {
 public:
  cHeldResource(const std::string& name, const std::string& bytes) : resource(name, cResourceDescriptor()) {
    resource.Descriptor().SetStream(new cMemoryStream(MemoryStreamOf(bytes)));
    resource.Register();
  }
  ~cHeldResource() { resource.Unregister(); }

  Kind resource;
};
