// Fuzz harness: the profile list and a player's profile file. The input is a 32-bit length, that
// many bytes of "profiles.data", and then the bytes every listed player's file holds. The list is
// loaded, each player selected (which reads the file), and the list changed and saved.

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "source/core/cConfig.h"
#include "source/core/cFileStream.h"
#include "source/windows/cProfileManager.h"
#include "sources/cGameProgress.h"

namespace {

std::string& Folder() {
  static std::string folder;
  return folder;
}

// The path is the engine's, with "\\" between folders.
void WriteFile(const std::string& path, const uint8_t* data, size_t size) {
  cFileStream file(path, cWin32File::kCreateAlways, cWin32File::kAccessWrite, 0);
  file.Write(data, static_cast<uint32_t>(size));
}

void EmptyFolder() {
  std::error_code ignored;
  for (const auto& entry : std::filesystem::directory_iterator(Folder(), ignored))
    std::filesystem::remove_all(entry.path(), ignored);
}

void RemoveFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(Folder(), ignored);
}

}  // namespace

// A folder of its own, in memory where the system offers that: every save syncs its file.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  SilenceEngineLog();
  const std::filesystem::path base =
      std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
  std::string pattern = (base / "engine_fuzz_profiles_XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) return 1;
  Folder() = pattern;
  std::atexit(RemoveFolder);
  GetConfig()->Set("engine_directory", Folder());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  uint32_t listSize = 0;
  if (size >= 4) std::memcpy(&listSize, data, 4);
  const size_t listStart = std::min<size_t>(size, 4);
  const size_t listEnd = listStart + std::min<size_t>(listSize, size - listStart);
  WriteFile(cProfileManager::GetListPath(), data + listStart, listEnd - listStart);
  {
    cSingletonList services;
    auto* manager = new cProfileManager(services);
    manager->Init([] { return std::make_unique<cGameProgress>(); }, nullptr, 18);
    std::vector<std::u16string> names;
    manager->GetNames(names);
    if (names.size() > 3) names.resize(3);
    for (const std::u16string& name : names) {
      WriteFile(cProfile::FilePathOf(name), data + listEnd, size - listEnd);
      manager->Select(name);
    }
    manager->Create(u"Fuzz");
    if (!names.empty()) manager->Rename(names.front(), u"Renamed");
    manager->Delete(u"Fuzz");
    manager->Save();
  }
  EmptyFolder();
  return 0;
}
