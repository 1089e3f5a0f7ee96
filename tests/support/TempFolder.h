#pragma once
// A fresh temporary folder made current for the lifetime of the object; the previous current
// folder comes back and the folder is removed at the end.

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

class cTempFolder {
 public:
  cTempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "engine_test_XXXXXX").string();
    mPath = mkdtemp(pattern.data());
    mPrevious = std::filesystem::current_path();
    std::filesystem::current_path(mPath);
  }
  ~cTempFolder() {
    std::filesystem::current_path(mPrevious);
    std::error_code ignored;
    std::filesystem::remove_all(mPath, ignored);
  }

  const std::string& Path() const { return mPath; }

  // Writes a small file (system path, relative to the folder or absolute).
  static void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
  }
  static std::string ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
  }

 private:
  std::string mPath;
  std::filesystem::path mPrevious;
};
