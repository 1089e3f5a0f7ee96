#pragma once
// Resources and data trees made in tests the way a folder scan meets them.

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "source/resource/cResource.h"
#include "source/resource/cResourceManager.h"
#include "sources/win32/FileFunctions.h"
#include "support/TempFolder.h"

// The resource of the file name + "." + extension in the current folder, made by the kind that
// serves the extension and registered under its name.
inline std::unique_ptr<cResource> MakeFileResource(const std::string& name, const std::string& extension) {
  std::unique_ptr<cResource> resource = GetResourceManager()->CreateByExtension(
      extension, name, cResourceDescriptor(GetCurrentFolder() + "\\" + name + "." + extension));
  resource->Register();
  return resource;
}

inline std::string KindAndName(const cResource& resource) {
  return std::string(resource.KindName()) + ":" + resource.Name();
}

// Writes each file (system path relative to the current folder) with its bytes, folders included.
inline void WriteTree(const std::map<std::string, std::string>& files) {
  for (const auto& [path, bytes] : files) {
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    if (!folder.empty()) std::filesystem::create_directories(folder);
    cTempFolder::WriteFile(path, bytes);
  }
}
