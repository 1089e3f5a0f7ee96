#pragma once
// What the benches that run the game share: the headless set-up in per-user and lock folders of
// their own, and a configuration of the bench's own there, so that the start finds one (a
// missing one is logged as an error, as at a player's first start).

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "sources/win32/ProcessEntry.h"

namespace game_run {

inline bool WriteConfiguration(const std::filesystem::path& userFolder, const std::string& shortName) {
  const std::filesystem::path folder = userFolder / GetCompanyFolderName() / shortName;
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  std::ofstream file(folder / (shortName + ".xml"));
  file << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<config>\n\t<config>\n\t</config>\n</config>\n";
  return bool(file);
}

// Headless, with the per-user data and the lock under userFolder: no player's profiles, no
// running game's lock. False when the configuration cannot be written.
inline bool SetUpHeadless(const std::filesystem::path& userFolder, const std::string& shortName) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("ALSOFT_DRIVERS", "null", 0);
  setenv("XDG_DATA_HOME", userFolder.c_str(), 1);
  setenv("XDG_RUNTIME_DIR", userFolder.c_str(), 1);
  return WriteConfiguration(userFolder, shortName);
}

}  // namespace game_run
