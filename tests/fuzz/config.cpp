// Fuzz harness: the configuration file, loaded by a fresh configuration on every run.

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "source/core/cConfig.h"
#include "source/core/cFileStream.h"

namespace {

constexpr const char* kShortName = "fuzz";

// Where the configuration reads its file, as the engine names it.
std::string& ConfigPath() {
  static std::string path;
  return path;
}

std::string LoadedConfigPath() {
  cSingletonList services;
  auto* config = new cConfig(services);
  config->Set("short_name", kShortName);
  config->Load();
  return config->Path();
}

}  // namespace

// The application-data folder is a private one, so that no real configuration is touched.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  SilenceEngineLog();
  std::string pattern = (std::filesystem::temp_directory_path() / "engine_fuzz_XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) return 1;
  setenv("XDG_DATA_HOME", pattern.c_str(), 1);
  ConfigPath() = LoadedConfigPath();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  {
    cFileStream file(ConfigPath(), cWin32File::kCreateAlways, cWin32File::kAccessWrite, 0);
    file.Write(data, static_cast<uint32_t>(size));
  }
  cSingletonList services;
  auto* config = new cConfig(services);
  config->Set("short_name", kShortName);
  config->Load();
  config->Get("music_volume");
  return 0;
}
