// Fuzz harness: a packed archive opened from a file, then every entry's data restored.

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "source/resource/cResourceSource.h"
#include "source/sound/cResourceSound.h"

namespace {

constexpr const char* kArchiveName = "fuzz.rdfz";

}  // namespace

// The archive is read from a file of a private folder, which becomes the current folder.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  SilenceEngineLog();
  std::string pattern = (std::filesystem::temp_directory_path() / "engine_fuzz_XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) return 1;
  std::filesystem::current_path(pattern);
  cResourceSound::RegisterKind();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::ofstream(kArchiveName, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  cResourceSource source(kArchiveName);
  for (const std::unique_ptr<cResource>& resource : source.Resources()) {
    cMemoryStream restored;
    resource->Descriptor().GetData(restored);
  }
  return 0;
}
