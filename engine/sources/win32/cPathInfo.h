#pragma once
// One path split into its parts: extension (lower case), folder, name, and folder + "\" + name.

#include <string>

class cPathInfo {
 public:
  explicit cPathInfo(const std::string& path);

  std::string path;
  std::string extension;  // after the file name's last ".", lower-cased; empty when none
  std::string folder;     // before the last "\"; empty when none
  std::string name;       // the file name without folder and extension
  std::string folderAndName;
};
