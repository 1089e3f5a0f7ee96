#pragma once
// A temporary folder made the profile folder (the configuration's engine_directory) for the
// lifetime of the object, with the paths of the files the profiles keep there.

#include <filesystem>
#include <map>
#include <string>

#include "source/core/cConfig.h"
#include "source/windows/cProfile.h"
#include "support/TempFolder.h"

class cProfileFolder {
 public:
  cProfileFolder() : mPrevious(GetConfig()->Get("engine_directory")) { Use(mTemp.Path()); }
  ~cProfileFolder() { GetConfig()->Set("engine_directory", mPrevious); }
  cProfileFolder(const cProfileFolder&) = delete;
  cProfileFolder& operator=(const cProfileFolder&) = delete;

  // Makes another folder (system path) the profile folder.
  void Use(const std::string& folder) {
    mFolder = folder;
    GetConfig()->Set("engine_directory", folder);
  }

  const std::string& Path() const { return mFolder; }
  const std::string& TempPath() const { return mTemp.Path(); }
  std::string ListPath() const { return mFolder + "/profiles.data"; }
  std::string FileOf(const std::u16string& name) const {
    return mFolder + "/" + cProfile::EncodeName(name) + ".profile";
  }
  // The folder's files by name, with their bytes; `except` names an entry left out.
  std::map<std::string, std::string> Files(const std::string& except = {}) const {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(mFolder)) {
      const std::string name = entry.path().filename().string();
      if (name != except) files[name] = cTempFolder::ReadFile(entry.path().string());
    }
    return files;
  }

 private:
  cTempFolder mTemp;
  std::string mPrevious;
  std::string mFolder;
};
