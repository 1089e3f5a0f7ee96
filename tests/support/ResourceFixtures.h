#pragma once
// Resources made in tests the way a folder scan makes them.

#include <memory>
#include <string>

#include "source/resource/cResourceManager.h"
#include "sources/win32/FileFunctions.h"

// The resource of the file name + "." + extension in the current folder, made by the kind that
// serves the extension and registered under its name.
inline std::unique_ptr<cResource> MakeFileResource(const std::string& name, const std::string& extension) {
  std::unique_ptr<cResource> resource = GetResourceManager()->CreateByExtension(
      extension, name, cResourceDescriptor(GetCurrentFolder() + "\\" + name + "." + extension));
  resource->Register();
  return resource;
}
