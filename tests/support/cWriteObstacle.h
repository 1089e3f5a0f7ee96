#pragma once
// A folder standing where a file is written, for the lifetime of the object: opening it for
// writing fails (the temporary file of a save) or renaming onto it does (the saved file), as on a
// full disk or a read-only folder, also for root, whom file modes do not stop. A file that stood
// there comes back when the obstacle goes, as a failed save leaves it.

#include <filesystem>
#include <optional>
#include <string>

#include "support/TempFolder.h"

class cWriteObstacle {
 public:
  explicit cWriteObstacle(std::string path) : mPath(std::move(path)) {
    if (std::filesystem::is_regular_file(mPath)) mKept = cTempFolder::ReadFile(mPath);
    std::filesystem::remove(mPath);
    // Something inside keeps the folder from being taken for an empty one and replaced.
    std::filesystem::create_directories(mPath + "/inside");
  }
  ~cWriteObstacle() {
    std::error_code ignored;
    std::filesystem::remove_all(mPath, ignored);
    if (mKept) cTempFolder::WriteFile(mPath, *mKept);
  }
  cWriteObstacle(const cWriteObstacle&) = delete;
  cWriteObstacle& operator=(const cWriteObstacle&) = delete;

 private:
  std::string mPath;
  std::optional<std::string> mKept;
};
